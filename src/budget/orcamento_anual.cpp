/*
 * Builds the annual budget page and carries out its edits. The page is the year's ORCAMENTO rows
 * joined to their natures, plus each row's transfers of the year. Unless a proposal is shown, it
 * also gets the figures of figurasDoAno and the year totals. The file also sorts the page, parses
 * and stores proposed amounts, lists a row's transfers and deletes one. A transfer between natures
 * takes two steps: confereTransferencia checks it and builds the confirmation question, then
 * realizaTransferencia writes both halves in one transaction.
 */
#include "budget/orcamento_anual.h"

#include <QHash>
#include <algorithm>

#include "budget/proposta_orcamento.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace budget {

using money::Money;

QString padraoDeBusca(const QString& texto) {
    QString t = texto.trimmed();
    const qsizetype branco = t.indexOf(u' ');
    // Only the first blank becomes a wildcard: "agua luz" gives "%agua%luz%", while "a b c" gives
    // "%a%b c%".
    if (branco >= 0) t[branco] = u'%';
    return u'%' + t + u'%';
}

QString buscaDaProposta(const QString& texto) {
    // Strips the enclosing percent signs, so "agua luz" gives "agua%luz"; blank input gives an
    // empty string.
    return texto.trimmed().isEmpty() ? QString() : padraoDeBusca(texto).mid(1).chopped(1);
}

OrcamentoAnual carregaOrcamentoAnual(fb::Attachment& fin, int ano, const QString& busca, bool ordemFinanceiro,
                                     bool proposta) {
    OrcamentoAnual r;
    // figurasDoAno runs before this function's transaction opens, and is not called at all for a
    // proposal page.
    const QHash<int, FigurasNatureza> figuras = proposta ? QHash<int, FigurasNatureza>() : figurasDoAno(fin, ano);
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    QHash<int, Money> suplementos;
    {
        // Transfers are summed per budget row over ORCAMENTOLOG rows dated in the year; a row
        // without any gets zero from value().
        fb::Statement st(fin, tx,
                         QStringLiteral("SELECT ORCAMENTO_ID, SUM(VALOR) FROM ORCAMENTOLOG WHERE DATA1 BETWEEN :DE AND :ATE "
                                        "GROUP BY 1"));
        st.bind("DE", QDate(ano, 1, 1)).bind("ATE", QDate(ano, 12, 31));
        auto rs = st.executeQuery();
        while (rs.next()) suplementos.insert(rs.getInt(0).value_or(0), rs.getMoney(1).value_or(Money()));
    }
    const bool filtra = !busca.trimmed().isEmpty();
    // The filter matches the name case-insensitively, or the code against the upper-cased pattern.
    // The order follows CONTAS or CONTABILX, with INDICE breaking ties.
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT O.INDICE, C.CUSTOS, C.CONTAS, C.CONTABILX, C.A_NOME, C.LISTAR, O.ORCAMENTO, "
                                    "O.ORCAMENTO_PROPOSTO FROM CUSTOS C JOIN ORCAMENTO O ON O.CUSTOS = C.CUSTOS "
                                    "AND O.ANO = :ANO%1 ORDER BY %2, O.INDICE")
                         .arg(filtra ? QStringLiteral(" WHERE UPPER(C.A_NOME) LIKE UPPER(CAST(:BUSCA AS VARCHAR(400))) "
                                                    "OR C.CONTAS LIKE UPPER(CAST(:BUSCA AS VARCHAR(400)))")
                                     : QString(),
                              ordemFinanceiro ? QStringLiteral("C.CONTAS") : QStringLiteral("C.CONTABILX")));
    st.bind("ANO", ano);
    if (filtra) st.bind("BUSCA", padraoDeBusca(busca));
    auto rs = st.executeQuery();
    while (rs.next()) {
        LinhaOrcamentoAnual l;
        l.indice = rs.getInt(0).value_or(0);
        l.custos = rs.getInt(1).value_or(0);
        l.contas = rs.text(2).trimmed();
        l.contabilx = rs.text(3).trimmed();
        l.nome = rs.text(4).trimmed();
        l.resumo = rs.text(5).trimmed() == u"S";
        // ORCAMENTO is read as a double and converted, while ORCAMENTO_PROPOSTO is read as Money;
        // both become zero when NULL.
        l.orcamento = Money::fromDouble(rs.getDouble(6).value_or(0));
        l.proposto = rs.getMoney(7).value_or(Money());
        // Natures numbered below 1 keep empty figures; a nature absent from figuras gets a default
        // FigurasNatureza.
        if (!proposta && l.custos >= 1) {
            const FigurasNatureza f = figuras.value(l.custos);
            l.empenhado = f.empenhado;
            l.aPagar = f.aPagar;
            l.executado = f.executado;
        }
        l.suplementacao = suplementos.value(l.indice);
        r.linhas.push_back(std::move(l));
    }
    // A proposal page returns without totals.
    if (proposta) return r;
    {
        // Receipts sum the budget of codes starting with 3, and expenses those starting with 4,
        // over the whole year regardless of the search filter.
        fb::Statement t(fin, tx,
                        QStringLiteral("SELECT COALESCE(SUM(IIF(C.CONTAS STARTING WITH '3', O.ORCAMENTO, 0)), 0), "
                                       "COALESCE(SUM(IIF(C.CONTAS STARTING WITH '4', O.ORCAMENTO, 0)), 0) "
                                       "FROM ORCAMENTO O JOIN CUSTOS C ON C.CUSTOS = O.CUSTOS WHERE O.ANO = :ANO"));
        t.bind("ANO", ano);
        auto tr = t.executeQuery();
        if (tr.next()) {
            r.totais.receitas = Money::fromDouble(tr.getDouble(0).value_or(0));
            r.totais.despesas = Money::fromDouble(tr.getDouble(1).value_or(0));
        }
    }
    // The empenhado, a pagar and executado totals add up every nature in figuras. They ignore the
    // search filter, so natures with no row on the page are included.
    for (auto it = figuras.cbegin(); it != figuras.cend(); ++it) {
        r.totais.empenhado += it->empenhado;
        r.totais.aPagar += it->aPagar;
        r.totais.executado += it->executado;
    }
    return r;
}

std::optional<OrdemDaGrade> ordemDaColuna(int coluna) {
    switch (coluna) {
    case 0: return OrdemDaGrade::Codigo;
    case 2: return OrdemDaGrade::Item;
    case 3: return OrdemDaGrade::Orcamento;
    default: return std::nullopt;
    }
}

void ordenaOrcamentoAnual(std::vector<LinhaOrcamentoAnual>& linhas, OrdemDaGrade ordem, bool decrescente) {
    // <0, 0 or >0 as a sorts before, with or after b in ascending order.
    auto compara = [ordem](const LinhaOrcamentoAnual& a, const LinhaOrcamentoAnual& b) -> int {
        switch (ordem) {
        case OrdemDaGrade::Codigo: return a.contas.compare(b.contas);
        case OrdemDaGrade::Item: return a.nome.localeAwareCompare(b.nome);
        // Only operator< is used on Money here, so two amounts count as equal when neither is
        // less.
        case OrdemDaGrade::Orcamento: return a.orcamento < b.orcamento ? -1 : (b.orcamento < a.orcamento ? 1 : 0);
        }
        return 0;
    };
    // stable_sort keeps equal rows in their loaded order in both directions, because descending
    // flips the comparison instead of reversing the list.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const LinhaOrcamentoAnual& a, const LinhaOrcamentoAnual& b) {
        const int c = compara(a, b);
        return decrescente ? c > 0 : c < 0;
    });
}

PropostoDigitado lePropostoDigitado(const QString& texto) {
    PropostoDigitado r;
    const QString t = texto.trimmed();
    // Blank text yields neither a value nor a refusal.
    if (t.isEmpty()) return r;
    Money::ParseError erro = Money::ParseError::NotANumber;
    r.valor = Money::parse(t, &erro);
    if (!r.valor)
        r.recusa = QStringLiteral("Proposto: '%1' não é um valor válido (%2).").arg(t, Money::describe(erro));
    return r;
}

QString alteraProposto(fb::Attachment& fin, int indice, const QString& texto, int usuario) {
    const PropostoDigitado d = lePropostoDigitado(texto);
    if (!d.recusa.isEmpty()) return d.recusa;
    fb::Transaction tx(fin);
    fb::Statement st(fin, tx,
                     QStringLiteral("UPDATE ORCAMENTO SET ORCAMENTO_PROPOSTO = :V, USER2 = :U, DATA2 = CURRENT_TIMESTAMP"
                                    " WHERE INDICE = :I"));
    st.bind("V", d.valor).bind("U", usuario).bind("I", indice);
    // Zero affected rows means the row has disappeared; returning here skips the commit.
    if (st.execute() == 0) return QStringLiteral("Este item do orçamento não existe mais: a página será relida.");
    tx.commit();
    return {};
}

std::vector<NaturezaOperacao> naturezasDeDestino(fb::Attachment& fin) {
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT CUSTOS, CONTAS, A_NOME FROM CUSTOS WHERE CUSTOS > 0 ORDER BY A_NOME, CONTAS"));
    auto rs = st.executeQuery();
    std::vector<NaturezaOperacao> r;
    while (rs.next()) {
        NaturezaOperacao n;
        n.custos = rs.getInt(0).value_or(0);
        n.contas = rs.text(1).trimmed();
        n.nome = rs.text(2).trimmed();
        r.push_back(std::move(n));
    }
    return r;
}

std::optional<int> naturezaPeloCodigo(fb::Attachment& fin, const QString& codigo) {
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT FIRST 1 CUSTOS FROM CUSTOS WHERE REPLACE(CONTAS, '.', '') = :CODIGO "
                                    "ORDER BY CUSTOS"));
    // Dots are removed on both sides, so "3.1.01" and "3101" find the same nature; if several
    // match, the lowest CUSTOS wins.
    st.bind("CODIGO", QString(codigo).remove(u'.').trimmed());
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.getInt(0);
}

namespace orcamento_anual {

// Appended to every refusal; the \r separates lines of the message.
const QString kNaoRealizado = QStringLiteral("\rProcedimento Não Realizado!");

struct Natureza {
    QString contas, nome;
};

Natureza natureza(fb::Attachment& fin, fb::Transaction& tx, int custos) {
    fb::Statement st(fin, tx, QStringLiteral("SELECT CONTAS, A_NOME FROM CUSTOS WHERE CUSTOS = :C"));
    st.bind("C", custos);
    auto rs = st.executeQuery();
    // An unknown nature yields an empty code and name, which then appear blank in the question.
    if (!rs.next()) return {};
    return {rs.text(0).trimmed(), rs.text(1).trimmed()};
}

std::optional<int> linhaDoAno(fb::Attachment& fin, fb::Transaction& tx, int custos, int ano) {
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT FIRST 1 INDICE FROM ORCAMENTO WHERE CUSTOS = :C AND ANO = :A ORDER BY INDICE"));
    st.bind("C", custos).bind("A", ano);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.getInt(0);
}

}  // namespace orcamento_anual

ConferenciaTransferencia confereTransferencia(fb::Attachment& fin, const PedidoTransferencia& p) {
    using namespace orcamento_anual;
    ConferenciaTransferencia c;
    const LinhaOrcamentoAnual& o = p.origem;
    // Checks run in order and stop at the first refusal: destination, positive value, enough
    // available, distinct natures, then the committed amount. Only the last check reaches the
    // database.
    if (p.destino <= 0) {
        c.recusa = QStringLiteral("Conta de Destino Não Informada!") + kNaoRealizado;
        return c;
    }
    if (p.valor <= Money()) {
        c.recusa = QStringLiteral("Valor Não Informado!") + kNaoRealizado;
        return c;
    }
    // Available is the budget plus the row's transfers, which are negative when money went out:
    // 1000 budgeted with 200 already sent out gives 800.
    const Money disponivel = o.orcamento + o.suplementacao;
    if (p.valor > disponivel) {
        c.recusa = QStringLiteral("O valor a ser transferido é maior do que o disponível na conta orçamentária!") +
                   kNaoRealizado;
        return c;
    }
    if (p.destino == o.custos) {
        c.recusa = QStringLiteral("Contas Iguais! Favor escolher outra conta orçamentária!") + kNaoRealizado;
        return c;
    }
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT COALESCE(SUM(E2.VALOR), 0) FROM EMPENHO2 E2 JOIN EMPENHO E "
                                    "ON E2.EMPENHO_ID = E.EMPENHO_ID WHERE E2.CUSTOS_ID = :C AND E.ORCAMENTO_ANO = :A"));
    st.bind("C", o.custos).bind("A", p.ano);
    auto rs = st.executeQuery();
    const Money empenhado = rs.next() ? rs.getMoney(0).value_or(Money()) : Money();
    // What remains after the transfer must cover what is committed for the origin nature in the
    // transfer's year. With 800 available and 500 committed, a transfer of 400 leaves 400, below
    // 500, and is refused; a transfer of 300 passes.
    if (empenhado > disponivel - p.valor) {
        c.recusa = QStringLiteral("Saldo insuficiente para transferência, \rTotal Empenhado: ") + empenhado.format() +
                   QStringLiteral("\rValor: ") + o.orcamento.format() + QStringLiteral("\rValor Suplementado: ") +
                   o.suplementacao.format() + QStringLiteral("\rValor disponível: R$ ") + (disponivel - empenhado).format() +
                   QStringLiteral("\rTransferência não concluída!");
        return c;
    }
    // When c.recusa is empty, the confirmation question is the only result.
    const Natureza destino = natureza(fin, tx, p.destino);
    c.pergunta = QStringLiteral("Confirma a transferência?\rDa Conta: ") + o.contas + QStringLiteral(" - ") + o.nome +
                 QStringLiteral("\rPara a Conta: ") + destino.contas + QStringLiteral(" - ") + destino.nome +
                 QStringLiteral("\rAno:") + QString::number(p.ano) + QStringLiteral("\rValor: ") + p.valor.format();
    return c;
}

QString realizaTransferencia(fb::Attachment& fin, const PedidoTransferencia& p) {
    using namespace orcamento_anual;
    fb::Transaction tx(fin);
    const std::optional<int> destino = linhaDoAno(fin, tx, p.destino, p.ano);
    if (!destino) return QStringLiteral("Não foi possivel identificar registro destino no orçamento!");
    // Both halves belong to the transfer's year: the origin's row of that year, dated today
    // when today is in it, else on 1 January of it.
    const std::optional<int> origem = p.ano == p.anoDaPagina ? std::optional<int>(p.origem.indice)
                                                             : linhaDoAno(fin, tx, p.origem.custos, p.ano);
    if (!origem) return QStringLiteral("Não foi possivel identificar registro de origem no orçamento!");
    // For example, a 2025 transfer made during 2024 is dated 01/01/2025.
    const QDate data = p.hoje.year() == p.ano ? p.hoje : QDate(p.ano, 1, 1);
    fb::Statement st(fin, tx,
                     QStringLiteral("INSERT INTO ORCAMENTOLOG (ORCAMENTO_ID, ORCAMENTO_DEST, VALOR, DATA1, USER1) "
                                    "VALUES (:ID, :DEST, :VALOR, :DATA, :U)"));
    // The origin half stores the negated value and the destination nature. The destination half
    // stores the positive value and the origin nature, so summing a row's ORCAMENTOLOG entries
    // gives its net transfers.
    st.bind("ID", *origem).bind("DEST", p.destino).bind("VALOR", Money() - p.valor).bind("DATA", data).bind("U", p.usuario);
    st.execute();
    // The same statement is rebound and run again, and both inserts commit together.
    st.bind("ID", *destino).bind("DEST", p.origem.custos).bind("VALOR", p.valor).bind("DATA", data).bind("U", p.usuario);
    st.execute();
    tx.commit();
    return QStringLiteral("Transferência Efetuada com Sucesso!");
}

std::vector<AlteracaoOrcamento> alteracoesDoOrcamento(fb::Attachment& fin, int indiceOrcamento) {
    std::vector<AlteracaoOrcamento> r;
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT L.INDICE, L.VALOR, L.USER1, L.DATA1, L.ORCAMENTO_DEST, C.CONTAS, C.A_NOME "
                                    "FROM ORCAMENTOLOG L LEFT JOIN CUSTOS C ON C.CUSTOS = L.ORCAMENTO_DEST "
                                    "WHERE L.ORCAMENTO_ID = :I ORDER BY L.DATA1 DESC, L.INDICE DESC"));
    st.bind("I", indiceOrcamento);
    auto rs = st.executeQuery();
    while (rs.next()) {
        AlteracaoOrcamento a;
        a.indice = rs.getInt(0).value_or(0);
        a.valor = rs.getMoney(1).value_or(Money());
        a.usuario = rs.getInt(2).value_or(0);
        a.data = rs.getDate(3).value_or(QDate());
        const QString contas = rs.text(5).trimmed();
        // If the destination nature has no code or is not in CUSTOS, its raw number is shown
        // instead.
        a.contaDestino = contas.isEmpty() ? QString::number(rs.getInt(4).value_or(0)) : contas;
        a.descricao = rs.text(6).trimmed();
        r.push_back(std::move(a));
    }
    return r;
}

void apagaAlteracao(fb::Attachment& fin, int indiceAlteracao) {
    fb::Transaction tx(fin);
    // Only the log row with this INDICE is deleted; the other half written by realizaTransferencia
    // is a separate row and is not touched here.
    fb::Statement st(fin, tx, QStringLiteral("DELETE FROM ORCAMENTOLOG WHERE INDICE = :I"));
    st.bind("I", indiceAlteracao).execute();
    tx.commit();
}

}  // namespace budget
