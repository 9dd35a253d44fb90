/*
 * Holds the finance import window's rules apart from its widgets: the default period, the filter
 * checks, and the display rows built from a PlanoFinanceiro before a run and from its
 * ResultadoFinanceiro after. It also reports the period's finance records, each with the posting
 * that carries its mark. That report reads the finance database in a read-only transaction that
 * ends before the accounting database is queried.
 */
#include "imports/selecao_financeiro.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace imports {

namespace {

// Fields follow LinhaSelecaoFinanceiro's order: origem, numero, data, valor, historico, situacao.
LinhaSelecaoFinanceiro linhaDoItem(const ItemFinanceiro& item, const QString& situacao) {
    return {nomeDoTipo(item.tipo), QString::number(item.numero), item.data.toString(QStringLiteral("dd/MM/yyyy")),
            item.valor.format(), item.descricao, situacao};
}

}  // namespace

// Any day of March gives the first and last day of February; a day of January gives December of
// the year before.
FiltroFinanceiro filtroInicialFinanceiro(const QDate& hoje) {
    FiltroFinanceiro f;
    const QDate inicioDoMes(hoje.year(), hoje.month(), 1);
    f.ate = inicioDoMes.addDays(-1);
    f.de = QDate(f.ate.year(), f.ate.month(), 1);
    return f;
}

// The first check that fails gives the message; the has_value comparison guarantees both
// department bounds exist when their order is compared.
QString validaFiltroFinanceiro(const FiltroFinanceiro& f) {
    if (!f.de.isValid() || !f.ate.isValid()) return QStringLiteral("Informe a data inicial e a data final.");
    if (f.ate < f.de) return QStringLiteral("A data final é anterior à inicial.");
    if (!f.movimentos && !f.transferencias && !f.titulos && !f.baixas)
        return QStringLiteral("Escolha ao menos um tipo de registro a importar.");
    if (f.deptoDe.has_value() != f.deptoAte.has_value())
        return QStringLiteral("Informe o centro de custo inicial e o final, ou marque Todos.");
    if (f.deptoDe && *f.deptoAte < *f.deptoDe)
        return QStringLiteral("O centro de custo final é menor que o inicial.");
    return {};
}

std::vector<LinhaSelecaoFinanceiro> linhasDaSelecao(const PlanoFinanceiro& plano) {
    std::vector<LinhaSelecaoFinanceiro> linhas;
    for (const ItemFinanceiro& item : plano.itens) {
        QString situacao = QStringLiteral("A importar");
        // A refusal overrides the relink note, which overrides "A importar"; only '\r' in the
        // refusal is turned into " - ".
        if (item.jaLancadoEm)
            situacao = QStringLiteral("Já importado no lançamento %1: será religado").arg(*item.jaLancadoEm);
        if (item.recusado()) situacao = QString(item.recusa).replace(u'\r', QStringLiteral(" - "));
        linhas.push_back(linhaDoItem(item, situacao));
    }
    return linhas;
}

std::vector<LinhaSelecaoFinanceiro> linhasImportadas(const PlanoFinanceiro& plano, const ResultadoFinanceiro& resultado) {
    std::vector<LinhaSelecaoFinanceiro> linhas;
    if (!resultado.gravado) return linhas;
    // Indexed by plan position; 0 means the item got no posting in this run, and indices past the
    // plan are ignored.
    std::vector<int> numeroDoItem(plano.itens.size(), 0);
    for (const auto& [item, numero] : resultado.lancados)
        if (item < numeroDoItem.size()) numeroDoItem[item] = numero;
    for (size_t k = 0; k < plano.itens.size(); ++k) {
        const ItemFinanceiro& item = plano.itens[k];
        if (numeroDoItem[k] != 0)
            linhas.push_back(linhaDoItem(item, QStringLiteral("Lançamento %1").arg(numeroDoItem[k])));
        else if (item.jaLancadoEm && resultado.religados > 0)
            linhas.push_back(linhaDoItem(item, QStringLiteral("Religado ao lançamento %1").arg(*item.jaLancadoEm)));
    }
    return linhas;
}

QString perguntaRecusados(const PlanoFinanceiro& plano) {
    // %2 counts both the items to post and the items to relink; '\r' breaks the line.
    return QStringLiteral("%1 registro(s) não podem ser lançados e ficarão pendentes (veja a lista).\r"
                          "Importar os outros %2?")
        .arg(plano.recusados())
        .arg(plano.aLancar() + plano.aReligar());
}

QString RegistroNaoImportado::contabil() const {
    return lancamento ? QString::number(*lancamento) : QStringLiteral("Não Importado");
}

std::vector<RegistroNaoImportado> registrosNaoImportados(fb::Attachment& contabil, fb::Attachment& financeiro,
                                                         const QDate& de, const QDate& ate) {
    std::vector<RegistroNaoImportado> registros;
    {
        // Scoped so the finance statement and transaction end before the accounting ones open.
        fb::Transaction tx(financeiro, fb::Transaction::Mode::ReadOnly);
        // The procedure takes its condition as SQL text: it is built here from the two dates
        // only ('mm/dd/yyyy', which the server reads month first).
        const QString consulta = QStringLiteral("Where emissao between '%1'and '%2 23:59:59'")
                                     .arg(de.toString(QStringLiteral("MM/dd/yyyy")), ate.toString(QStringLiteral("MM/dd/yyyy")));
        fb::Statement st(financeiro, tx,
                         QStringLiteral("select indice, tipo, emissao, sum(valor) from financeirogeral(:CONSULTA) "
                                        "group by 1,2,3 order by 3,2 asc"));
        st.bind("CONSULTA", consulta);
        auto rs = st.executeQuery();
        while (rs.next()) {
            RegistroNaoImportado r;
            // Null columns become 0, an invalid date or a zero amount.
            r.indice = rs.getInt64(0).value_or(0);
            r.tipo = rs.text(1).trimmed();
            r.emissao = rs.getDate(2).value_or(QDate());
            r.valor = money::Money::fromDouble(rs.getDouble(3).value_or(0));
            registros.push_back(std::move(r));
        }
    }
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT MIN(NUMERO) FROM LANCACONTABIL1 WHERE IMPORTADO = :NUMERO"));
    for (RegistroNaoImportado& r : registros) {
        const bool movimento = r.tipo == u"S" || r.tipo == u"E";
        // Type "S" or "E" with indice 42 looks up "F42"; any other type looks up "CPR42". MIN
        // picks the lowest posting when several carry the mark.
        st.bind("NUMERO", (movimento ? QStringLiteral("F") : QStringLiteral("CPR")) + QString::number(r.indice));
        auto rs = st.executeQuery();
        if (rs.next()) r.lancamento = rs.getInt(0);
    }
    return registros;
}

}  // namespace imports
