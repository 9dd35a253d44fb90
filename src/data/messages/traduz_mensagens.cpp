/*
 * Maps the English standard texts of Qt dialogs and two data messages to Portuguese through one
 * static table. TraduzTexto falls back to the text it was given, while TradutorDialogos returns an
 * empty string for unknown texts, which a QTranslator uses to mean it has no translation.
 * TraduzMensagens parents the translator to the application and installs it.
 */
#include "data/messages/traduz_mensagens.h"

#include <QCoreApplication>
#include <QHash>

namespace data {

namespace {
const QHash<QString, QString>& tabela() {
    // The table is a function-local static, built once on first use; "OK" and "Help" map to forms
    // with an "&" accelerator just like their "&"-prefixed counterparts.
    static const QHash<QString, QString> t = {
        {QStringLiteral("Information"), QStringLiteral("Informação")},
        {QStringLiteral("Warning"), QStringLiteral("Atenção")},
        {QStringLiteral("Error"), QStringLiteral("Erro")},
        {QStringLiteral("&Yes"), QStringLiteral("&Sim")},
        {QStringLiteral("&No"), QStringLiteral("&Não")},
        {QStringLiteral("OK"), QStringLiteral("&Ok")},
        {QStringLiteral("Cancel"), QStringLiteral("&Cancelar")},
        {QStringLiteral("Confirm"), QStringLiteral("Confirme")},
        {QStringLiteral("&Help"), QStringLiteral("&Ajuda")},
        {QStringLiteral("Help"), QStringLiteral("&Ajuda")},
        {QStringLiteral("&Abort"), QStringLiteral("&Abortar")},
        {QStringLiteral("&Retry"), QStringLiteral("&Repetir")},
        {QStringLiteral("&Ignore"), QStringLiteral("&Ignorar")},
        {QStringLiteral("&All"), QStringLiteral("&Tudo")},
        {QStringLiteral("N&o to All"), QStringLiteral("N&ão para Tudo")},
        {QStringLiteral("Yes to &All"), QStringLiteral("Sim para &Tudo")},
        {QStringLiteral("&Close"), QStringLiteral("&Fechar")},
        {QStringLiteral("Field '%s' must have a value"), QStringLiteral("Campo '%s' deve possuir um valor")},
        {QStringLiteral("Record not found"), QStringLiteral("Registro não encontrado")},
    };
    return t;
}
}  // namespace

QString TraduzTexto(const QString& textoPadrao) { return tabela().value(textoPadrao, textoPadrao); }

// Context and disambiguation are ignored, so a text gets the same caption everywhere; the source
// text is decoded as UTF-8 before the lookup.
QString TradutorDialogos::translate(const char*, const char* sourceText, const char*, int) const {
    const auto it = tabela().constFind(QString::fromUtf8(sourceText));
    return it == tabela().constEnd() ? QString() : *it;
}

void TraduzMensagens(QCoreApplication& app) {
    // The application is the parent and deletes the translator; each call adds one more.
    auto* tradutor = new TradutorDialogos(&app);
    QCoreApplication::installTranslator(tradutor);
}

}  // namespace data
