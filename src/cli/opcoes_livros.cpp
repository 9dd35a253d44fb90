/*
 * Parses and validates the options shared by the book and statement commands. Each reader looks up
 * its value in the Contexto and throws Falha with one Portuguese line when the value is malformed.
 * Absent optional options fall back to defaults: all cost centres, page 1, no account bound, grade
 * 6. aceitaSo is a separate pass that rejects any argument the command does not know. The readers
 * themselves only look up the options they need and ignore everything else.
 */
#include "cli/opcoes_livros.h"

#include <QFileInfo>
#include <QStringList>

#include "cli/cli_contexto.h"

namespace cli {

QDate dataObrigatoria(const Contexto& ctx, const QString& opcao) {
    auto texto = ctx.opcao(opcao);
    if (!texto) throw Falha(QStringLiteral("Informe %1 DD/MM/AAAA.").arg(opcao));
    // Surrounding spaces are dropped, but the text must match the pattern and name a real date:
    // 31/02/2024 gives an invalid QDate and is refused.
    const QDate d = QDate::fromString(texto->trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw Falha(QStringLiteral("Data inválida em %1: %2 (use DD/MM/AAAA).").arg(opcao, *texto));
    return d;
}

costs::CostCentreSelection centrosDe(const Contexto& ctx) {
    auto texto = ctx.opcao(QStringLiteral("--centros"));
    if (!texto) return costs::CostCentreSelection::all();
    QList<int> centros;
    // Empty pieces are skipped, so "1,,3" selects centres 1 and 3; zero is accepted, negative
    // numbers are not.
    for (const QString& parte : texto->split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = parte.trimmed().toInt(&ok);
        if (!ok || c < 0) throw Falha(QStringLiteral("Centro de custo inválido em --centros: %1").arg(parte.trimmed()));
        centros << c;
    }
    const costs::CostCentreSelection s = costs::CostCentreSelection::list(centros);
    if (s.isNothing()) throw Falha(costs::CostCentreSelection::nothingSelectedMessage());
    return s;
}

int paginaInicialDe(const Contexto& ctx) {
    auto texto = ctx.opcao(QStringLiteral("--pagina-inicial"));
    if (!texto) return 1;
    bool ok = false;
    const int p = texto->trimmed().toInt(&ok);
    if (!ok || p < 1 || p > 99999)
        throw Falha(QStringLiteral("Página inicial inválida: %1 (de 1 a 99999).").arg(*texto));
    return p;
}

std::optional<QString> contaDe(const Contexto& ctx, const QString& opcao) {
    auto texto = ctx.opcao(opcao);
    if (!texto) return std::nullopt;
    QString digitos = texto->trimmed();
    digitos.remove(u'.');
    bool soDigitos = !digitos.isEmpty() && digitos.size() <= 13;
    for (QChar c : digitos) soDigitos = soDigitos && c.isDigit();
    if (!soDigitos) throw Falha(QStringLiteral("Conta inválida em %1: %2").arg(opcao, *texto));
    return digitos;
}

reports::GrauBalancete grauDe(const Contexto& ctx) {
    auto texto = ctx.opcao(QStringLiteral("--grau"));
    if (!texto) return reports::GrauBalancete::Grau6;
    const QString t = texto->trimmed().toLower();
    if (t == u"todos") return reports::GrauBalancete::Todos;
    bool ok = false;
    const int g = t.toInt(&ok);
    if (!ok || g < 3 || g > 7) throw Falha(QStringLiteral("Grau inválido: %1 (use 3 a 7 ou todos).").arg(*texto));
    // Relies on the enum listing grades 3 to 7 first and in order, so "5" maps to the third
    // enumerator.
    return static_cast<reports::GrauBalancete>(g - 3);
}

QString saidaObrigatoria(const Contexto& ctx) {
    auto saida = ctx.opcao(QStringLiteral("--saida"));
    if (!saida) throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ (.pdf, .xlsx ou .csv)."));
    const QString ext = QFileInfo(*saida).suffix().toLower();
    if (ext != u"pdf" && ext != u"xlsx" && ext != u"csv")
        throw Falha(QStringLiteral("Formato de saída não suportado: %1 (use .pdf, .xlsx ou .csv).").arg(*saida));
    return *saida;
}

void aceitaSo(const Contexto& ctx, const QStringList& comValor, const QStringList& semValor, int palavrasIniciais) {
    const QStringList& args = ctx.argumentos();
    // Words before palavrasIniciais (the subcommand words) are not checked. An option that takes a
    // value swallows the next word unchecked, so ["--de", "--ate"] is read as --de with the value
    // "--ate".
    for (qsizetype i = palavrasIniciais; i < args.size(); ++i) {
        if (comValor.contains(args[i])) {
            if (i + 1 >= args.size()) throw Falha(QStringLiteral("A opção %1 precisa de um valor.").arg(args[i]));
            ++i;
        } else if (!semValor.contains(args[i])) {
            throw Falha(QStringLiteral("Opção desconhecida: %1").arg(args[i]));
        }
    }
}

}  // namespace cli
