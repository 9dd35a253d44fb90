/*
 * Writes the planning grid to an xlsx sheet and reads an edited sheet back into it, with one
 * layout for both: sheet row 1 holds titles, grid row r is sheet row r + 2, columns A to C hold
 * code, name and type, and column D onward holds "Total" then the departments. Export refuses a
 * grid with an empty cell and writes through a temporary file; import checks every department
 * title and account code before it changes any cell.
 */
#include "budget/planilha_planejamento.h"

#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

#include "data/regra_violada.h"
#include "imports/leitor_xlsx.h"

namespace budget {

using money::Money;

namespace {

// Base 26 without a zero digit: 0 gives A, 25 gives Z, 26 gives AA, 27 gives AB.
QString letraDaColuna(int coluna) {  // 0 = A
    QString s;
    for (int c = coluna + 1; c > 0; c = (c - 1) / 26) s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

QString titulosDaColuna(const GradePlanejamento& g, int c) {
    return c == 0 ? QStringLiteral("Total") : g.departamentos()[size_t(c - 1)].nome;
}

void exigeGravacao(lxw_error erro, const QString& caminho) {
    if (erro != LXW_NO_ERROR)
        throw data::RegraViolada(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QFileInfo(caminho).absoluteFilePath()));
}

}  // namespace

void exportaPlanilha(const GradePlanejamento& g, const QString& caminho) {
    // Every cell must hold a number; the message names it in sheet terms, so grid row 0, column 0
    // is D2.
    for (int r = 0; r < g.linhas(); ++r)
        for (int c = 0; c < g.colunas(); ++c)
            if (!g.valor(r, c))
                throw data::RegraViolada(QStringLiteral("A célula %1%2 (%3, %4) está vazia: informe um número.")
                                             .arg(letraDaColuna(3 + c))
                                             .arg(r + 2)
                                             .arg(g.naturezas()[size_t(r)].contas, titulosDaColuna(g, c)));
    // The workbook is built under a temporary name and renamed only after a successful close, so a
    // failed write leaves nothing partial under the chosen name.
    const QString temporario = caminho + QStringLiteral(".gravando");
    QFile::remove(temporario);
    lxw_workbook* livro = workbook_new(temporario.toUtf8().constData());
    // exigeGravacao throws here, so the calls below never get a null workbook.
    if (!livro) exigeGravacao(LXW_ERROR_CREATING_XLSX_FILE, caminho);
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    lxw_format* numero = workbook_add_format(livro);
    format_set_num_format(numero, "#,##0.00");
    auto texto = [folha](int linha, int coluna, const QString& t) {
        worksheet_write_string(folha, lxw_row_t(linha), lxw_col_t(coluna), t.toUtf8().constData(), nullptr);
    };
    texto(0, 0, QStringLiteral("Conta"));
    texto(0, 1, QStringLiteral("Natureza da Operação"));
    texto(0, 2, QStringLiteral("Tipo"));
    // Row 0 here is sheet row 1, where importaPlanilha checks the department titles.
    for (int c = 0; c < g.colunas(); ++c) texto(0, 3 + c, titulosDaColuna(g, c));
    for (int r = 0; r < g.linhas(); ++r) {
        const NaturezaOperacao& n = g.naturezas()[size_t(r)];
        texto(r + 1, 0, n.contas);
        texto(r + 1, 1, n.nome);
        texto(r + 1, 2, n.tipoCusto);
        // The check above ensures every cell holds a value, so the dereference is defined.
        for (int c = 0; c < g.colunas(); ++c)
            worksheet_write_number(folha, lxw_row_t(r + 1), lxw_col_t(3 + c), g.valor(r, c)->toDouble(), numero);
    }
    texto(g.linhas() + 2, 0, QStringLiteral("Produzido por: QuintorCPR"));
    texto(g.linhas() + 3, 0, QStringLiteral("Orvex"));
    exigeGravacao(workbook_close(livro), caminho);
    QFile::remove(caminho);
    if (!QFile::rename(temporario, caminho)) {
        QFile::remove(temporario);
        exigeGravacao(LXW_ERROR_CREATING_XLSX_FILE, caminho);
    }
}

namespace {

QString textoDaCelula(const imports::Celula& c) {
    // Numbers use up to 15 significant digits without trailing zeros, so a code or title stored as
    // a number compares as text: 3.1 reads "3.1".
    return c.tipo == imports::Celula::Tipo::Numero ? QString::number(c.numero, 'g', 15) : c.texto.trimmed();
}

// The value of a sheet cell: nullopt for an empty cell; `lido` false for one that is not a number.
std::optional<Money> valorDaCelula(const imports::Celula& c, bool& lido) {
    lido = true;
    if (c.vazia()) return std::nullopt;
    if (c.tipo == imports::Celula::Tipo::Numero) {
        if (auto m = Money::tryFromDouble(c.numero)) return m;
    } else if (auto m = Money::parse(c.texto.trimmed())) {
        return m;
    }
    // Not a number: the caller keeps the grid's value, while an empty cell (nullopt with lido
    // true) blanks it.
    lido = false;
    return std::nullopt;
}

}  // namespace

int importaPlanilha(GradePlanejamento& g, const QString& caminho) {
    const imports::Planilha p = imports::leXlsx(caminho);
    std::map<int, const imports::LinhaPlanilha*> porNumero;
    // Rows are found by sheet number; a row missing from the file reads as the static empty row,
    // so all its cells are empty.
    for (const imports::LinhaPlanilha& l : p.linhas) porNumero[l.numero] = &l;
    static const imports::LinhaPlanilha vazia;
    auto linha = [&](int numero) -> const imports::LinhaPlanilha& {
        auto it = porNumero.find(numero);
        return it == porNumero.end() ? vazia : *it->second;
    };
    // Column D ("Total") is not checked; departments must match in order and by exact text.
    for (int c = 1; c < g.colunas(); ++c) {
        const QString lido = textoDaCelula(linha(1).celula(3 + c));
        if (lido != titulosDaColuna(g, c))
            throw data::RegraViolada(QStringLiteral("A coluna %1 da planilha traz \"%2\" onde a grade tem o departamento \"%3\"; "
                                                    "nada foi importado.")
                                         .arg(letraDaColuna(3 + c), lido, titulosDaColuna(g, c)));
    }
    for (int r = 0; r < g.linhas(); ++r) {
        const QString lido = textoDaCelula(linha(r + 2).celula(0));
        if (lido != g.naturezas()[size_t(r)].contas)
            throw data::RegraViolada(QStringLiteral("A linha %1 da planilha traz a conta \"%2\" onde a grade tem \"%3\"; "
                                                    "nada foi importado.")
                                         .arg(r + 2)
                                         .arg(lido, g.naturezas()[size_t(r)].contas));
    }
    // Every check is done, so nothing above leaves the grid half changed.
    int mudadas = 0;
    for (int r = 0; r < g.linhas(); ++r)
        for (int c = 0; c < g.colunas(); ++c) {
            bool lido = false;
            const auto v = valorDaCelula(linha(r + 2).celula(3 + c), lido);
            if (!lido) continue;
            // Counts each cell whose value changed, one turning blank and the "Total" column
            // included.
            if (v != g.valor(r, c)) ++mudadas;
            g.poe(r, c, v);
        }
    return mudadas;
}

}  // namespace budget
