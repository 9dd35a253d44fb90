/*
 * Writes the accounting postings of a date range to a text file in one of two layouts, reading
 * them with one ordered query inside a read-only transaction. exportaLancamentos validates the
 * filter, opens an ArquivoTexto and hands it to exportaPadrao or exportaTotvs. Each of these first
 * counts the rows for the progress total, then writes each row as it is fetched. An Andamento
 * reports progress and passes a request to stop back up, and the file is then discarded. The
 * public helpers linhaPadrao, pareia, linhaLote, historicoTotvs and linhaTotvs each build lines
 * from their arguments alone, with no shared state.
 */
#include "exports/exportacao_lancamentos.h"

#include <QDir>
#include <QFileInfo>
#include <deque>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "exports/arquivo_texto.h"

namespace exports {

namespace {

// Progress is reported once per this many rows, for example at rows 500, 1000 and 1500.
constexpr qint64 kCadaProgresso = 500;

QString aspas(const QString& campo) { return u'"' + campo + u'"'; }

// A history inside a quoted field: every run of line breaks becomes one space and a double
// quote is doubled.
QString historicoEntreAspas(const QString& historico) {
    QString h;
    h.reserve(historico.size());
    bool quebra = false;
    // Example: a\r\n\r\nb "x" becomes a b ""x"". The four break characters give one space, and
    // each quote gets a second one.
    for (QChar c : historico) {
        if (c == u'\r' || c == u'\n') {
            if (!quebra) h += u' ';
            quebra = true;
            continue;
        }
        quebra = false;
        if (c == u'"') h += u'"';
        h += c;
    }
    return h;
}

// Trims spaces only, as the database's TRIM does (a leading line break stays, to be removed
// with the others).
QString tiraEspacos(const QString& t) {
    // Example: " \nabc  " gives "\nabc"; historicoTotvs removes the line break afterwards.
    qsizetype i = 0, f = t.size();
    while (i < f && t.at(i) == u' ') ++i;
    while (f > i && t.at(f - 1) == u' ') --f;
    return t.mid(i, f - i);
}

QChar primeiraLetra(const QString& t) { return t.isEmpty() ? QChar() : t.at(0); }

money::Money valorDe(const fb::Row& r, int coluna) {
    const auto v = r.getDouble(coluna);
    // A NULL value, or one that tryFromDouble rejects, becomes a default-constructed Money.
    if (!v) return {};
    return money::Money::tryFromDouble(*v).value_or(money::Money());
}

// A text blob read row by row costs an open, a read and a close each time, which dominates an
// export of hundreds of thousands of lines. The query therefore brings a history of up to
// kHistoricoCurto characters as a plain string (same UTF8 text, no blob) and only a longer one
// as a blob: two adjacent columns, of which at most one is not null.
constexpr int kHistoricoCurto = 4000;

QString colunasDeHistorico(const QString& coluna, const QString& apelido) {
    const QString tamanho = QString::number(kHistoricoCurto);
    // For coluna L1.HISTORICO and apelido HISTO1 this yields the columns HISTO1 and HISTO1_LONGO.
    // A history of exactly 4000 characters goes in the first.
    return QStringLiteral("IIF(CHAR_LENGTH(%1) <= %2, CAST(%1 AS VARCHAR(%2) CHARACTER SET UTF8), NULL) %3,"
                          " IIF(CHAR_LENGTH(%1) > %2, %1, NULL) %3_LONGO")
        .arg(coluna, tamanho, apelido);
}

// The history from the pair of columns starting at `coluna`; "" when the field is NULL.
QString historicoDe(const fb::Row& r, int coluna) {
    // The short column is NULL both when the history is long and when it is NULL, so the next
    // column is read in either case; for a NULL history that column is NULL as well.
    return r.isNull(coluna) ? r.text(coluna + 1) : r.text(coluna);
}

// Counts the rows to walk, for the progress bar's maximum.
qint64 conta(fb::Attachment& att, fb::Transaction& tx, const QString& sql, const FiltroExportacao& f) {
    // Callers pass COUNT(*) plus the main query's own FROM and WHERE text, so both queries bind
    // the same two dates.
    fb::Statement st(att, tx, sql);
    st.bind("DATA1", f.inicial).bind("DATA2", f.final_);
    auto rs = st.executeQuery();
    return rs.next() ? rs.getInt64(0).value_or(0) : 0;
}

// With an INNER JOIN, a posting header without lines yields no row here.
const QString kDePadrao = QStringLiteral(
    " FROM LANCACONTABIL2 L2 INNER JOIN LANCACONTABIL1 L1 ON (L1.NUMERO = L2.NUMERO)"
    " WHERE (L1.DATA BETWEEN :DATA1 AND :DATA2)");

QString deTotvs(const FiltroExportacao& f) {
    // The LEFT JOINs keep headers without lines, whose line columns come back NULL. A NULL TIPO is
    // admitted explicitly because TIPO <> 'Folha' alone is not true for NULL.
    return QStringLiteral(" FROM LANCACONTABIL1 L1"
                          " LEFT JOIN LANCACONTABIL2 L2 ON (L2.NUMERO = L1.NUMERO)"
                          " LEFT JOIN PLANOCONTAS P ON (P.CODIGOCONTABIL = L2.CODIGOCONTABIL)"
                          " WHERE (L1.DATA BETWEEN :DATA1 AND :DATA2) AND ((L1.TIPO <> 'Folha') OR (L1.TIPO IS NULL))") +
           (f.transferencia ? QStringLiteral(" AND (L1.TRANSFERENCIA = 'S')") : QString());
}

class Andamento {
public:
    Andamento(const Progresso& p, qint64 total) : p_(p), total_(total) {}
    // False when the caller asked to stop.
    bool mais() {
        ++feitos_;
        // With no callback, or between multiples of kCadaProgresso, the export simply goes on.
        if (!p_ || feitos_ % kCadaProgresso != 0) return true;
        return p_(feitos_, total_);
    }
    // The total is raised to the number of rows done, so the final call never reports more done
    // than total. Without a callback the export counts as completed.
    bool fim() { return !p_ || p_(feitos_, std::max(total_, feitos_)); }

private:
    // Held by reference: an Andamento lives only inside the export functions, during which the
    // caller's Progresso stays alive.
    const Progresso& p_;
    qint64 total_;
    qint64 feitos_ = 0;
};

bool exportaPadrao(fb::Attachment& att, const FiltroExportacao& f, ArquivoTexto& arquivo, const Progresso& progresso) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    Andamento andamento(progresso, conta(att, tx, QStringLiteral("SELECT COUNT(*)") + kDePadrao, f));
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT L1.NUMERO, L1.DATA, L2.CODIGOCONTABIL, L2.VALOR, L2.TIPO, ") +
                         colunasDeHistorico(QStringLiteral("L1.HISTORICO"), QStringLiteral("HISTO1")) + u',' +
                         colunasDeHistorico(QStringLiteral("L2.HISTORICO"), QStringLiteral("HISTO2")) +
                         kDePadrao + QStringLiteral(" ORDER BY L1.NUMERO, L2.SEQUENCIA"));
    auto rs = st.bind("DATA1", f.inicial).bind("DATA2", f.final_).executeQuery();
    int numeroDoHistorico = -1;
    // l is reused across rows, so a posting's history loaded for one line stays for its later
    // lines. ORDER BY L1.NUMERO keeps the lines of a posting together so this works.
    LinhaPadrao l;
    while (rs.next()) {
        l.numero = rs.getInt(0).value_or(0);
        l.data = rs.getDate(1).value_or(QDate());
        l.conta = rs.getInt(2).value_or(0);
        l.valor = valorDe(rs, 3);
        l.tipo = primeiraLetra(rs.text(4));
        // Columns 5 and 6 hold the posting's history pair and columns 7 and 8 the line's pair, as
        // built by the two colunasDeHistorico calls.
        l.historicoLinha = historicoDe(rs, 7);
        // The posting's history is read once per posting, and only when a line needs it.
        if (l.historicoLinha.trimmed().isEmpty() && numeroDoHistorico != l.numero) {
            l.historicoLancamento = historicoDe(rs, 5);
            numeroDoHistorico = l.numero;
        }
        arquivo.escreveLinha(linhaPadrao(l));
        // Returning false leaves the caller to discard the file.
        if (!andamento.mais()) return false;
    }
    return andamento.fim();
}

bool exportaTotvs(fb::Attachment& att, const FiltroExportacao& f, const data::MascaraContabil& mascara,
                  ArquivoTexto& arquivo, const Progresso& progresso) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    Andamento andamento(progresso, conta(att, tx, QStringLiteral("SELECT COUNT(*)") + deTotvs(f), f));
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT L1.NUMERO, L1.DATA, L2.TIPO, L2.VALOR, L2.CCUSTO, P.CONTAS, L2.SEQUENCIA, ") +
                         colunasDeHistorico(QStringLiteral("L1.HISTORICO"), QStringLiteral("HISTO1")) +
                         deTotvs(f) + QStringLiteral(" ORDER BY L1.DATA, L1.NUMERO, L2.SEQUENCIA"));
    auto rs = st.bind("DATA1", f.inicial).bind("DATA2", f.final_).executeQuery();

    // numero is empty until the first row, so the first header finds no posting for
    // fechaLancamento to close.
    std::optional<int> numero;
    QDate data, dataDoLote;
    QString historico;
    std::vector<LinhaPartida> linhas;
    // A batch line is written whenever the date differs from the last batch's, which relies on
    // rows being ordered by L1.DATA first. dataDoLote starts as an invalid date, so a first
    // posting with a valid date always opens a batch.
    auto fechaLancamento = [&] {
        if (!numero) return;
        if (dataDoLote != data) {
            arquivo.escreveLinha(linhaLote(data));
            dataDoLote = data;
        }
        for (const Par& p : pareia(linhas)) arquivo.escreveLinha(linhaTotvs(*numero, p, historico, data, mascara));
        // pareia holds pointers into linhas while it runs, so the vector is cleared only after its
        // pairs have been written.
        linhas.clear();
    };
    while (rs.next()) {
        const int n = rs.getInt(0).value_or(0);
        if (!numero || *numero != n) {
            fechaLancamento();
            numero = n;
            data = rs.getDate(1).value_or(QDate());
            // The posting's history is taken from its first row only; in this query it sits in
            // columns 7 and 8.
            historico = historicoTotvs(historicoDe(rs, 7));
        }
        if (!rs.isNull(6))  // a header without lines still opens its day's batch
            linhas.push_back({rs.text(5).trimmed(), primeiraLetra(rs.text(2)), valorDe(rs, 3), rs.getInt(4)});
        if (!andamento.mais()) return false;
    }
    // Closes the last posting, which no later change of number would close.
    fechaLancamento();
    return andamento.fim();
}

}  // namespace

QString nomeDoArquivo(const FiltroExportacao& f) {
    // The TOTVS name embeds both dates as dd-MM-yyyy, so files for different periods do not
    // replace each other.
    if (f.layout == Layout::Padrao) return QStringLiteral("LANCAMENTOS.TXT");
    return QStringLiteral("LANCAMENTOS-%1-%2.TXT")
        .arg(f.inicial.toString(QStringLiteral("dd-MM-yyyy")), f.final_.toString(QStringLiteral("dd-MM-yyyy")));
}

QString validaFiltro(const FiltroExportacao& f) {
    if (!f.inicial.isValid()) return QStringLiteral("Informe a data inicial.");
    if (!f.final_.isValid()) return QStringLiteral("Informe a data final.");
    // Equal dates are accepted, giving a one-day period.
    if (f.inicial > f.final_) return QStringLiteral("A data inicial é posterior à data final.");
    return {};
}

QString linhaPadrao(const LinhaPadrao& l) {
    // Any tipo other than 'D', including an empty QChar, is written as a credit. For example,
    // account 1234 as a credit gives the fields "0","1234".
    const bool debito = l.tipo == u'D';
    const QString conta = QString::number(l.conta);
    const QString historico = l.historicoLinha.trimmed().isEmpty() ? l.historicoLancamento : l.historicoLinha;
    QString valor = l.valor.plain();
    // Any comma in the plain amount becomes a point, so 1234,50 is written as 1234.50.
    valor.replace(u',', u'.');
    return QStringList{aspas(QStringLiteral("1")),
                       aspas(QString::number(l.numero)),
                       aspas(l.data.toString(QStringLiteral("dd/MM/yy"))),
                       aspas(debito ? conta : QStringLiteral("0")),
                       aspas(debito ? QStringLiteral("0") : conta),
                       aspas(valor),
                       aspas(QStringLiteral("0")),
                       aspas(historicoEntreAspas(historico))}
        .join(u',');
}

std::vector<Par> pareia(const std::vector<LinhaPartida>& linhas) {
    struct Resto {
        const LinhaPartida* linha;
        money::Money valor;
    };
    std::deque<Resto> debitos, creditos;
    for (const LinhaPartida& l : linhas) {
        // Lines with a zero or negative amount are skipped, so they never take part in a pair.
        if (l.valor <= money::Money()) continue;
        (l.tipo == u'D' ? debitos : creditos).push_back({&l, l.valor});
    }
    std::vector<Par> pares;
    // Worked example: debit D1 of 100 against credits C1 of 60 and C2 of 40. The first pass pairs
    // D1 with C1 for 60, leaving D1 at 40 and popping C1. The second pass pairs D1 with C2 for 40
    // and pops both.
    while (!debitos.empty() && !creditos.empty()) {
        Resto& d = debitos.front();
        Resto& c = creditos.front();
        const money::Money v = std::min(d.valor, c.valor);
        // Each Resto points into linhas, which outlives this loop. The centre falls back to the
        // credit line's only when the debit line has none.
        pares.push_back({d.linha->contas, c.linha->contas, v, d.linha->centro ? d.linha->centro : c.linha->centro});
        d.valor -= v;
        c.valor -= v;
        if (d.valor.isZero()) debitos.pop_front();
        if (c.valor.isZero()) creditos.pop_front();
    }
    // Leftovers of an unbalanced posting: with a debit of 100 against a credit of 70, this adds a
    // debit-only pair of 30.
    for (const Resto& d : debitos) pares.push_back({d.linha->contas, QString(), d.valor, d.linha->centro});
    for (const Resto& c : creditos) pares.push_back({QString(), c.linha->contas, c.valor, c.linha->centro});
    return pares;
}

QString linhaLote(const QDate& data) {
    return QStringLiteral("M;100;Lote de Importação;") + data.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(";;;;;;;;;;;");
}

QString historicoTotvs(const QString& historico) {
    // Trimming comes before the 100-character cut, and the breaks are removed after it, so the
    // result can be shorter than 100 characters. Example: "a;b\r\n  " gives "a,b".
    QString h = tiraEspacos(historico).left(100);
    h.remove(u'\r');
    h.remove(u'\n');
    h.replace(u';', u',');
    return h;
}

QString linhaTotvs(int numero, const Par& par, const QString& historico, const QDate& data,
                   const data::MascaraContabil& mascara) {
    // The empty side of an unbalanced pair stays an empty field instead of going through the mask.
    auto codigo = [&](const QString& contas) { return contas.isEmpty() ? QString() : mascara.formata(contas); };
    return QStringList{QStringLiteral("*P"),
                       QString::number(numero),
                       codigo(par.contaDebito),
                       codigo(par.contaCredito),
                       QString(),
                       par.valor.plain(),
                       QStringLiteral("1"),
                       historico,
                       QStringLiteral("1"),
                       par.centro ? QString::number(*par.centro) : QString(),
                       QString(),
                       data.toString(QStringLiteral("dd/MM/yyyy")),
                       QString(),
                       QString(),
                       QString()}
        .join(u';');
}

ResultadoExportacao exportaLancamentos(fb::Attachment& contabil, const FiltroExportacao& filtro,
                                       const data::MascaraContabil& mascara, const QString& caminho,
                                       const Progresso& progresso) {
    // The filter is checked before the file is opened, so an invalid filter leaves any previous
    // file untouched.
    if (const QString erro = validaFiltro(filtro); !erro.isEmpty()) throw FalhaExportacao(erro);
    // If the export throws, ArquivoTexto's destructor discards the scratch file.
    ArquivoTexto arquivo(caminho);
    const bool completo = filtro.layout == Layout::Padrao ? exportaPadrao(contabil, filtro, arquivo, progresso)
                                                          : exportaTotvs(contabil, filtro, mascara, arquivo, progresso);
    ResultadoExportacao r;
    r.arquivo = QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
    if (!completo) {
        arquivo.descarta();
        // An interrupted export reports zero lines.
        r.interrompida = true;
        return r;
    }
    arquivo.conclui();
    r.linhas = arquivo.linhas();
    return r;
}

QString mensagemGravado(const QString& arquivo) {
    // A carriage return separates the text from the path.
    return QStringLiteral("ATENÇÃO! O arquivo foi gravado em\r") + arquivo;
}

}  // namespace exports
