/*
 * Builds the authorship text shown for a cost centre. AutoriaDoCentro looks up the creator's and
 * the last changer's names in USUARIOS through the given attachment, then hands them to
 * TextoAutoria. TextoAutoria picks one of three texts: a warning when no creator is known,
 * creation only, or creation plus last change.
 */
#include "costs/autoria_centro.h"

#include "data/session/gravacao.h"

namespace costs {

namespace {

// A missing timestamp prints as an empty string rather than a placeholder date.
QString momento(const QDateTime& dt) { return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString(); }

std::optional<QString> nomeDoUsuario(fb::Attachment& fatura, std::optional<qint64> codigo) {
    if (!codigo) return std::nullopt;
    const data::Registro r = data::LeRegistro(fatura, QStringLiteral("USUARIOS"), QStringLiteral("CODIGO"), *codigo);
    if (r.vazio()) return std::nullopt;
    return r.texto(QStringLiteral("A_NOME"));
}

}  // namespace

MensagemAutoria TextoAutoria(const std::optional<QString>& criador, const QDateTime& inclusao,
                             const std::optional<QString>& editor, const QDateTime& alteracao) {
    // Without a creator the warning is returned even if an editor is known.
    if (!criador) return {true, kNenhumaInformacao};
    // The parts are joined with bare carriage returns, so creator, date, editor and date come out
    // as four lines.
    if (editor)
        return {false, QStringLiteral("Responsável pela inclusão:") + *criador + QStringLiteral("\rData da Inclusão:") +
                           momento(inclusao) + QStringLiteral("\rResponsável pela Ult. Alteração:") + *editor +
                           QStringLiteral("\rData da Alteração:") + momento(alteracao)};
    return {false, QStringLiteral("Responsável pela Inclusão:") + *criador + QStringLiteral("\rData da Inclusão:") +
                       momento(inclusao)};
}

MensagemAutoria AutoriaDoCentro(fb::Attachment& fatura, std::optional<qint64> usuario1, const QDateTime& inclusao,
                                std::optional<qint64> usuario2, const QDateTime& alteracao) {
    const auto criador = nomeDoUsuario(fatura, usuario1);
    // A changer whose row is gone is still a change: it is shown without a name.
    const auto editor = usuario2 ? std::optional<QString>(nomeDoUsuario(fatura, usuario2).value_or(QString())) : std::nullopt;
    return TextoAutoria(criador, inclusao, editor, alteracao);
}

}  // namespace costs
