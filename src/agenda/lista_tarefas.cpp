/*
 * Builds and runs the diary's task query from a FiltroAgenda. A second query in the same read-only
 * transaction then fills in each task's equipment names, and the tasks can be formatted as CSV
 * rows. The WHERE text grows with each optional condition, and the binds follow the same
 * conditions, so every placeholder that is added must also be bound. A hash from INDICE to vector
 * position lets the second query append names to the right task.
 */
#include "agenda/lista_tarefas.h"

#include <QHash>

#include "agenda/codigos_agenda.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace agenda {

namespace lista_tarefas_sql {

// " AND <coluna> IN (:P0, :P1…)" with one named placeholder per code.
QString condicaoIn(const QString& coluna, const QString& prefixo, const QList<int>& codigos) {
    // An empty list adds no clause at all rather than "IN ()". For example, A.STATUS with prefix S
    // and codes {0, 3} gives " AND A.STATUS IN (:S0, :S1)".
    if (codigos.isEmpty()) return {};
    QStringList marcas;
    for (int i = 0; i < codigos.size(); ++i) marcas << QStringLiteral(":%1%2").arg(prefixo).arg(i);
    return QStringLiteral(" AND %1 IN (%2)").arg(coluna, marcas.join(QStringLiteral(", ")));
}

// Binds prefix plus index, matching condicaoIn. It must be called with the same prefix and the
// same list, or the names will not line up.
void ligaIn(fb::Statement& st, const QString& prefixo, const QList<int>& codigos) {
    for (int i = 0; i < codigos.size(); ++i) st.bind(prefixo + QString::number(i), codigos[i]);
}

// Keeps only the time part of the HORA timestamp; a null value stays nullopt.
std::optional<QTime> horaDe(const std::optional<QDateTime>& m) {
    return m ? std::optional<QTime>(m->time()) : std::nullopt;
}

// An absent date or time gives an empty cell, using the same formats as the diary cards.
QString textoData(const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString textoHora(const std::optional<QTime>& h) { return h ? h->toString(QStringLiteral("HH:mm")) : QString(); }

}  // namespace lista_tarefas_sql

QString TarefaListada::situacao() const { return textoSituacao(status); }
QString TarefaListada::prioritexto() const { return textoPrioridade(prioridade); }

std::vector<TarefaListada> listaTarefas(fb::Attachment& patrim, const FiltroAgenda& filtro) {
    using namespace lista_tarefas_sql;
    std::vector<TarefaListada> tarefas;
    // An invalid date, or de after ate, returns an empty list without querying.
    if (!filtro.de.isValid() || !filtro.ate.isValid() || filtro.de > filtro.ate) return tarefas;
    // DATA is a timestamp in the assets database: the last day is taken whole.
    QString condicao = QStringLiteral("WHERE A.DATA >= :DATA1 AND A.DATA < :DATA2");
    if (filtro.responsavel) condicao += QStringLiteral(" AND A.RESPONSAVEL = :RESPONSAVEL");
    if (filtro.equipamento)
        condicao += QStringLiteral(" AND EXISTS (SELECT 1 FROM AGENDAPATRIM AP WHERE AP.AGENDA = A.INDICE"
                                   " AND AP.PATRIM = :EQUIPAMENTO)");
    condicao += condicaoIn(QStringLiteral("A.STATUS"), QStringLiteral("S"), filtro.situacoes);
    condicao += condicaoIn(QStringLiteral("A.PRIORIDADE"), QStringLiteral("P"), filtro.prioridades);
    const QDateTime inicio(filtro.de, QTime(0, 0));
    // The upper bound is midnight after ate, compared with <. For de = ate = day D, the range runs
    // from D 00:00 to D+1 00:00, so a task at 23:59 on D is included.
    const QDateTime fim(filtro.ate.addDays(1), QTime(0, 0));

    fb::Transaction tx(patrim, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(patrim, tx,
                     QStringLiteral("SELECT A.INDICE, A.DATA, A.HORA, A.DESCRICAO, A.TIPO, A.DATAFIM, A.HORAFIM, "
                                    "A.RESPONSAVEL, T.NOME, A.PRIORIDADE, A.STATUS, A.AVALIACAO, A.CONCLUSAO "
                                    "FROM AGENDA A LEFT JOIN TECNICO T ON T.FORNECEDOR = A.RESPONSAVEL ") +
                         condicao + QStringLiteral(" ORDER BY A.PRIORIDADE, A.INDICE"));
    // Binds follow the order in which condicao was built. An optional condition that was not added
    // must not be bound.
    st.bind("DATA1", inicio).bind("DATA2", fim);
    if (filtro.responsavel) st.bind("RESPONSAVEL", *filtro.responsavel);
    if (filtro.equipamento) st.bind("EQUIPAMENTO", *filtro.equipamento);
    ligaIn(st, QStringLiteral("S"), filtro.situacoes);
    ligaIn(st, QStringLiteral("P"), filtro.prioridades);
    // If an INDICE repeats in the result, insert keeps the later position.
    QHash<int, size_t> posicao;
    {
        // The block ends this result set's life before the equipment statement runs on the same
        // transaction.
        auto rs = st.executeQuery();
        while (rs.next()) {
            TarefaListada t;
            t.indice = rs.getInt(0).value_or(0);
            // A null DATA gives an invalid QDate.
            t.data = rs.getDateTime(1).value_or(QDateTime()).date();
            t.hora = horaDe(rs.getDateTime(2));
            t.descricao = rs.text(3);
            t.tipo = rs.text(4).trimmed();
            if (auto f = rs.getDateTime(5)) t.dataFim = f->date();
            t.horaFim = horaDe(rs.getDateTime(6));
            // A null RESPONSAVEL stays nullopt, so the CSV writes an empty field rather than 0.
            t.responsavel = rs.getInt(7);
            t.nomeResponsavel = rs.text(8).trimmed();
            t.prioridade = rs.getInt(9).value_or(0);
            t.status = rs.getInt(10).value_or(0);
            t.avaliacao = rs.text(11).trimmed();
            t.conclusao = rs.text(12);
            posicao.insert(t.indice, tarefas.size());
            tarefas.push_back(std::move(t));
        }
    }
    // With no tasks listed, the equipment query is skipped.
    if (tarefas.empty()) return tarefas;
    // The equipment names of the listed tasks in one read, in the order of their lines.
    fb::Statement eq(patrim, tx,
                     QStringLiteral("SELECT AP.AGENDA, P.NOME FROM AGENDAPATRIM AP "
                                    "JOIN AGENDA A ON A.INDICE = AP.AGENDA "
                                    "JOIN PATRIMONIO P ON P.PRODUTO = AP.PATRIM "
                                    "WHERE A.DATA >= :DATA1 AND A.DATA < :DATA2 ORDER BY AP.AGENDA, AP.INDICE"));
    // The equipment query filters only by the date range, not by responsible, status or priority.
    // Lines of tasks that were not listed come back and are skipped at the lookup below.
    eq.bind("DATA1", inicio).bind("DATA2", fim);
    auto rs = eq.executeQuery();
    while (rs.next()) {
        auto it = posicao.constFind(rs.getInt(0).value_or(0));
        if (it == posicao.cend()) continue;
        QString& nomes = tarefas[*it].patrimonio;
        // Names are joined with ", " in AP.INDICE order within each task.
        if (!nomes.isEmpty()) nomes += QStringLiteral(", ");
        nomes += rs.text(1).trimmed();
    }
    return tarefas;
}

// The order of these columns must match the field order of linhaCsvAgenda.
QStringList colunasCsvAgenda() {
    return {QStringLiteral("INDICE"),      QStringLiteral("DATA"),      QStringLiteral("HORA"),
            QStringLiteral("DATAFIM"),     QStringLiteral("HORAFIM"),   QStringLiteral("TIPO"),
            QStringLiteral("DESCRICAO"),   QStringLiteral("RESPONSAVEL"), QStringLiteral("NOME"),
            QStringLiteral("PRIORIDADE"),  QStringLiteral("PRIORITEXTO"), QStringLiteral("STATUS"),
            QStringLiteral("SITUACAO"),    QStringLiteral("PATRIMONIO"), QStringLiteral("AVALIACAO"),
            QStringLiteral("CONCLUSAO")};
}

QStringList linhaCsvAgenda(const TarefaListada& t) {
    using namespace lista_tarefas_sql;
    // Dates are written as dd/MM/yyyy and times as HH:mm. SITUACAO and PRIORITEXTO are empty for
    // codes the tables do not know.
    return {QString::number(t.indice),
            textoData(t.data),
            textoHora(t.hora),
            textoData(t.dataFim),
            textoHora(t.horaFim),
            t.tipo,
            t.descricao,
            t.responsavel ? QString::number(*t.responsavel) : QString(),
            t.nomeResponsavel,
            QString::number(t.prioridade),
            t.prioritexto(),
            QString::number(t.status),
            t.situacao(),
            t.patrimonio,
            t.avaliacao,
            t.conclusao};
}

}  // namespace agenda
