/*
 * Builds the vertical balance analysis for three consecutive year-ends. The public overload
 * validates the filter, then reads the chart and the per-account sums in one read-only transaction
 * and hands them to the in-memory builder. With every centre, leSomas combines SALDOMENSAL
 * balances before each December with that December's lines. With chosen centres, it takes one pass
 * over the lines filtered by centre. The builder rolls each account's sums up into every account
 * whose CONTAS is a prefix of it. It then walks the chart in CONTAS order to fill in signed
 * balances, percentages against the last balance seen one level up, and visibility.
 */
#include "reports/analise_vertical.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "reports/condicoes_lancamento.h"
#include "reports/valida_filtro_livros.h"

namespace reports {

namespace {

// A NULL amount reads as zero, so it adds nothing to the sums.
money::Money m(const fb::ResultSet& rs, int i) { return rs.getMoney(i).value_or(money::Money()); }

std::vector<ContaAnalise> lePlanoAnalise(fb::Attachment& att, fb::Transaction& tx) {
    std::vector<ContaAnalise> plano;
    fb::Statement st(att, tx, QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME FROM PLANOCONTAS ORDER BY CONTAS"));
    auto rs = st.executeQuery();
    while (rs.next()) plano.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed(), rs.text(2)});
    return plano;
}

// Every centre: the monthly balances before each December, then only the December lines of the
// three years (a few weeks of lines instead of the whole history). With chosen centres the lines
// are read back to the first year, as the monthly balances keep no centre.
std::vector<SomaContaAnos> leSomas(fb::Attachment& att, fb::Transaction& tx, const FiltroAnaliseVertical& f) {
    // The monthly balances carry no centre, so they are usable only when every centre is taken.
    const bool mensal = f.centros.kind() == costs::CostCentreSelection::Kind::All;
    QHash<int, SomaContaAnos> porConta;
    // An account gets its entry on first sight, so each code appears in porConta once, however
    // many queries add to it.
    auto conta = [&porConta](int codigo) -> SomaContaAnos& {
        auto it = porConta.find(codigo);
        if (it == porConta.end()) it = porConta.insert(codigo, SomaContaAnos{codigo, {}});
        return *it;
    };
    if (mensal) {
        // One row per account. Column 1+i sums the months before 1 December of year i, which
        // becomes that year's opening; M2 bounds the scan at the last of these dates.
        fb::Statement st(att, tx,
                         QStringLiteral("SELECT CODIGOCONTABIL + 0, SUM(IIF(MES < :M0, DEBITO - CREDITO, 0)),"
                                        " SUM(IIF(MES < :M1, DEBITO - CREDITO, 0)), SUM(DEBITO - CREDITO)"
                                        " FROM SALDOMENSAL WHERE MES < :M2 GROUP BY 1"));
        st.bind("M0", QDate(f.ano(0), 12, 1)).bind("M1", QDate(f.ano(1), 12, 1)).bind("M2", QDate(f.ano(2), 12, 1));
        auto rs = st.executeQuery();
        while (rs.next()) {
            SomaContaAnos& s = conta(rs.getInt(0).value_or(0));
            for (int i = 0; i < 3; ++i) s.anos[i].anterior += m(rs, 1 + i);
        }
    }
    const data::CondicaoSql centros = *linhasDosCentros(f.centros, SemCentro::Exclui);
    // The lines of one year: those before 31/12 (from 1/12 when the monthly balances gave the
    // rest) into the opening, those of 31/12 into the day's debits and credits.
    // A few weeks of lines are found by the date index, then their lines by posting ("+ 0" keeps
    // the server from walking every line to look its posting up); the whole history is one
    // natural scan of the lines.
    auto leLinhas = [&](const QString& colunas, const QString& datas, const std::function<void(fb::Statement&)>& liga,
                        const std::function<void(SomaContaAnos&, const fb::ResultSet&)>& soma) {
        const QString juncao = mensal ? QStringLiteral("LANCACONTABIL1 JOIN LANCACONTABIL2 ON LANCACONTABIL2.NUMERO ="
                                                       " LANCACONTABIL1.NUMERO + 0")
                                      : QStringLiteral("LANCACONTABIL2 JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO ="
                                                       " LANCACONTABIL2.NUMERO");
        fb::Statement st(att, tx,
                         QStringLiteral("SELECT LANCACONTABIL2.CODIGOCONTABIL + 0%1 FROM %4 WHERE %2 AND %3 GROUP BY 1")
                             .arg(colunas, datas, centros.textoLiteral(), juncao));
        liga(st);
        auto rs = st.executeQuery();
        while (rs.next()) soma(conta(rs.getInt(0).value_or(0)), rs);
    };
    // For one date parameter, the three sums are: lines before that day, signed +1 for D and -1
    // for C, for the opening; then that day's debits; then its credits.
    auto colunasDoAno = [](const QString& dia) {
        return QStringLiteral(", SUM(IIF(LANCACONTABIL1.DATA < :%1, IIF(LANCACONTABIL2.TIPO = 'D', 1, -1)"
                              " * ARRED2(LANCACONTABIL2.VALOR), 0))"
                              ", SUM(IIF(LANCACONTABIL1.DATA = :%1 AND LANCACONTABIL2.TIPO = 'D', ARRED2(LANCACONTABIL2.VALOR), 0))"
                              ", SUM(IIF(LANCACONTABIL1.DATA = :%1 AND LANCACONTABIL2.TIPO = 'C', ARRED2(LANCACONTABIL2.VALOR), 0))")
            .arg(dia);
    };
    if (mensal) {
        // One short range of the date index per year.
        for (int i = 0; i < 3; ++i)
            leLinhas(
                colunasDoAno(QStringLiteral("D")), QStringLiteral("LANCACONTABIL1.DATA BETWEEN :M AND :D"),
                [&](fb::Statement& st) { st.bind("M", QDate(f.ano(i), 12, 1)).bind("D", f.dia(i)); },
                [i](SomaContaAnos& s, const fb::ResultSet& rs) {
                    s.anos[i].anterior += m(rs, 1);
                    s.anos[i].debito += m(rs, 2);
                    s.anos[i].credito += m(rs, 3);
                });
    } else {
        // Chosen centres: every line up to the last day, once.
        QString colunas;
        // Nine columns, three for each of the dates D0, D1 and D2, which are read back at 1+3i,
        // 2+3i and 3+3i.
        for (int i = 0; i < 3; ++i) colunas += colunasDoAno(QStringLiteral("D%1").arg(i));
        leLinhas(
            colunas, QStringLiteral("LANCACONTABIL1.DATA <= :D2"),
            [&](fb::Statement& st) {
                for (int i = 0; i < 3; ++i) st.bind(QStringLiteral("D%1").arg(i), f.dia(i));
            },
            [](SomaContaAnos& s, const fb::ResultSet& rs) {
                for (int i = 0; i < 3; ++i) {
                    s.anos[i].anterior += m(rs, 1 + 3 * i);
                    s.anos[i].debito += m(rs, 2 + 3 * i);
                    s.anos[i].credito += m(rs, 3 + 3 * i);
                }
            });
    }
    std::vector<SomaContaAnos> somas;
    somas.reserve(porConta.size());
    // QHash order is arbitrary; the builder looks sums up by code, so the order does not matter.
    for (const SomaContaAnos& s : porConta) somas.push_back(s);
    return somas;
}

}  // namespace

QString validaFiltroAnaliseVertical(const FiltroAnaliseVertical& f) {
    // The upper limit keeps ano(2), two years later, within four digits.
    if (f.anoInicial < 1900 || f.anoInicial > 9997) return QStringLiteral("Informe um ano inicial válido.");
    if (QString m = validaPeriodoECentros(f.dia(0), f.dia(2), f.centros); !m.isEmpty()) return m;
    return validaFaixaDeContas(f.contaDe, f.contaAte);
}

// A code of 4 characters falls to the default and gets level 5, the same as codes of 6 or more.
int nivelAnalise(int L) {
    switch (L) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 4;
    default: return 5;
    }
}

QString percentualAnalise(money::Money saldo, money::Money base) {
    if (base.isZero()) return QStringLiteral("0,00%");
    // The ratio is taken from the cents as doubles and rounded to hundredths of a percent. With a
    // balance of 125 and a base of 1000, centesimos is 1250, which prints as "12,5%".
    const double p = static_cast<double>(saldo.cents()) / static_cast<double>(base.cents()) * 100.0;
    const qint64 centesimos = std::llround(p * 100.0);
    QString texto = QString::number(std::llabs(centesimos) / 100);
    const qint64 fracao = std::llabs(centesimos) % 100;
    // A fraction of 00 is omitted entirely, so 50 prints as "50%". A zero balance over a nonzero
    // base therefore prints "0%", not "0,00%".
    if (fracao != 0) {
        QString f = QStringLiteral("%1").arg(fracao, 2, 10, QLatin1Char('0'));
        // Only one trailing zero is dropped; 50 hundredths become ",5".
        if (f.endsWith(u'0')) f.chop(1);
        texto += u',' + f;
    }
    return (centesimos < 0 ? QStringLiteral("-") : QString()) + texto + u'%';
}

AnaliseVertical montaAnaliseVertical(const std::vector<ContaAnalise>& plano, const std::vector<SomaContaAnos>& somas,
                                     const FiltroAnaliseVertical& filtro) {
    AnaliseVertical a;
    a.filtro = filtro;
    std::vector<LinhaAnaliseVertical> todas;
    todas.reserve(plano.size());
    QHash<QString, std::size_t> porContas;
    QHash<int, std::size_t> porCodigo;
    for (const ContaAnalise& c : plano) {
        // If two accounts share a key, QHash insert keeps the later one.
        porContas.insert(c.contas, todas.size());
        porCodigo.insert(c.codigo, todas.size());
        LinhaAnaliseVertical l;
        l.codigo = c.codigo;
        l.contas = c.contas;
        l.nome = c.nome;
        l.nivel = nivelAnalise(static_cast<int>(c.contas.size()));
        todas.push_back(std::move(l));
    }
    // Each account's sums go to itself and to every account whose code begins its code.
    for (const SomaContaAnos& s : somas) {
        auto it = porCodigo.constFind(s.codigo);
        // Sums whose code is not in the chart are dropped.
        if (it == porCodigo.cend()) continue;
        const QString contas = todas[*it].contas;
        // Each prefix length is tried, up to and including the whole code, so the account receives
        // its own sums too. Prefixes that are not accounts are skipped.
        for (qsizetype len = 1; len <= contas.size(); ++len) {
            auto anc = porContas.constFind(contas.left(len));
            if (anc == porContas.cend()) continue;
            for (int i = 0; i < 3; ++i) {
                SomaAno& d = todas[*anc].anos[i];
                d.anterior += s.anos[i].anterior;
                d.debito += s.anos[i].debito;
                d.credito += s.anos[i].credito;
            }
        }
    }
    // The bases: the balances of the last row met at each level, printed or not.
    std::array<std::array<money::Money, 3>, 6> bases{};
    for (LinhaAnaliseVertical& l : todas) {
        // Rows outside the range are neither listed nor recorded as bases.
        if (filtro.contaDe && l.contas < *filtro.contaDe) continue;
        if (filtro.contaAte && l.contas > *filtro.contaAte) continue;
        // Only the printed balance of groups 2 and 3 has its sign flipped. The percentages and
        // bases use the unflipped balance.
        const bool inverte = l.contas.startsWith(u'2') || l.contas.startsWith(u'3');
        bool semMovimento = true;
        for (int i = 0; i < 3; ++i) {
            const money::Money saldo = l.anos[i].saldo();
            semMovimento = semMovimento && l.anos[i].semMovimento();
            l.saldo[i] = inverte ? -saldo : saldo;
            if (l.nivel == 1)
                l.percentual[i] = saldo.isZero() ? QStringLiteral("0,00%") : QStringLiteral("100,00%");
            else
                l.percentual[i] = percentualAnalise(saldo, bases[l.nivel - 1][i]);
            // Each row becomes the base for the following rows one level number deeper, until
            // another row of the same level replaces it.
            bases[l.nivel][i] = saldo;
        }
        // Single-character accounts are always shown. Any other account is hidden when all three
        // years have no movement and mostrarSemMovimento is off.
        l.visivel = !(l.contas.size() > 1 && !filtro.mostrarSemMovimento && semMovimento);
        a.linhas.push_back(std::move(l));
    }
    return a;
}

AnaliseVertical montaAnaliseVertical(fb::Attachment& contabil, const FiltroAnaliseVertical& filtro) {
    // The filter is checked before any transaction is opened.
    if (QString erro = validaFiltroAnaliseVertical(filtro); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    const std::vector<ContaAnalise> plano = lePlanoAnalise(contabil, tx);
    const std::vector<SomaContaAnos> somas = leSomas(contabil, tx, filtro);
    return montaAnaliseVertical(plano, somas, filtro);
}

}  // namespace reports
