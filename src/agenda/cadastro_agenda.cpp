/*
 * Reads and writes the lines of an agenda task, and the lookups its grids need, over the
 * attachment passed in. A typed code is parsed as an integer before any query and then bound as a
 * named parameter, so text that is not a number returns nothing without touching the database.
 * Each read runs in its own read-only transaction, opened and ended within the call.
 * LinhasDaTarefa first checks technician and equipment codes through confereCodigo. It then stamps
 * the key, the task's DATA and HORA, and the user and time fields onto a line before handing it to
 * the data layer's insert or update helpers.
 */
#include "agenda/cadastro_agenda.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "data/session/gravacao.h"

namespace agenda {

namespace cadastro_agenda_leitura {

// The text is trimmed first, so " 12 " reads as 12. Empty text, letters or a value outside int
// range make toInt fail, and the result is nullopt.
std::optional<int> codigoDigitado(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// sql must select the name as its first column and take a :CODIGO parameter; only the first row is
// read.
std::optional<QString> nomePorCodigo(fb::Attachment& patrim, const QString& sql, const QString& codigo) {
    const auto c = codigoDigitado(codigo);
    // A code that is not a number returns here, before any transaction is opened.
    if (!c) return std::nullopt;
    fb::Transaction tx(patrim, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(patrim, tx, sql);
    st.bind("CODIGO", *c);
    auto rs = st.executeQuery();
    // No row gives nullopt. A row whose name is blank gives an empty string, which callers still
    // count as found.
    if (!rs.next()) return std::nullopt;
    return rs.text(0).trimmed();
}

// sql must select the integer code first and the name second. Rows are kept in the order the query
// returns them.
std::vector<std::pair<int, QString>> pares(fb::Attachment& patrim, const QString& sql) {
    std::vector<std::pair<int, QString>> r;
    fb::Transaction tx(patrim, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(patrim, tx, sql);
    // A null code in a row becomes 0.
    auto rs = st.executeQuery();
    while (rs.next()) r.emplace_back(rs.getInt(0).value_or(0), rs.text(1).trimmed());
    return r;
}

}  // namespace cadastro_agenda_leitura

// Maps a kind of line to its table, which linhas and the writers splice into their SQL.
QString tabelaDoDetalhe(Detalhe d) {
    switch (d) {
    case Detalhe::Tecnico: return QStringLiteral("AGENDATECNICO");
    case Detalhe::Anotacao: return QStringLiteral("AGENDAHISTORIA");
    case Detalhe::Equipamento: return QStringLiteral("AGENDAPATRIM");
    }
    // Reached only for a value that is none of the three enumerators.
    return {};
}

// DATA keeps only the day, at midnight, while HORA keeps the full date-time of agora. For example,
// agora at 09:35 gives DATA at 00:00 of that day and HORA at 09:35. AVALIACAO is stored as the
// text "-1", not as a number.
data::Registro novaTarefa(const QDateTime& agora) {
    data::Registro r;
    r.define(QStringLiteral("DATA"), QDateTime(agora.date(), QTime(0, 0)));
    r.define(QStringLiteral("HORA"), agora);
    r.define(QStringLiteral("PRIORIDADE"), 1);
    r.define(QStringLiteral("STATUS"), 0);
    r.define(QStringLiteral("AVALIACAO"), QStringLiteral("-1"));
    return r;
}

// The technician's code is matched against TECNICO.FORNECEDOR.
std::optional<QString> nomeTecnico(fb::Attachment& patrim, const QString& codigo) {
    return cadastro_agenda_leitura::nomePorCodigo(
        patrim, QStringLiteral("SELECT NOME FROM TECNICO WHERE FORNECEDOR = :CODIGO"), codigo);
}

std::optional<QString> nomeEquipamento(fb::Attachment& patrim, const QString& codigo) {
    return cadastro_agenda_leitura::nomePorCodigo(
        patrim, QStringLiteral("SELECT NOME FROM PATRIMONIO WHERE PRODUTO = :CODIGO"), codigo);
}

// Only technicians with ATIVO = 'S' are listed.
std::vector<std::pair<int, QString>> tecnicosAtivos(fb::Attachment& patrim) {
    return cadastro_agenda_leitura::pares(
        patrim, QStringLiteral("SELECT FORNECEDOR, NOME FROM TECNICO WHERE ATIVO = 'S' ORDER BY NOME"));
}

std::vector<std::pair<int, QString>> equipamentos(fb::Attachment& patrim) {
    return cadastro_agenda_leitura::pares(patrim, QStringLiteral("SELECT PRODUTO, NOME FROM PATRIMONIO ORDER BY NOME"));
}

// Only a reference to the attachment is kept, so the attachment must outlive this object. usuario_
// is the value stamped into USER1 and USER2.
LinhasDaTarefa::LinhasDaTarefa(fb::Attachment& patrim, int usuario) : patrim_(patrim), usuario_(usuario) {}

// The table name comes from tabelaDoDetalhe, while the task key is bound. Rows are ordered by
// INDICE.
std::vector<data::Registro> LinhasDaTarefa::linhas(Detalhe d, int agenda) {
    std::vector<data::Registro> r;
    fb::Transaction tx(patrim_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(patrim_, tx,
                     QStringLiteral("SELECT * FROM %1 WHERE AGENDA = :AGENDA ORDER BY INDICE").arg(tabelaDoDetalhe(d)));
    st.bind("AGENDA", agenda);
    auto rs = st.executeQuery();
    while (rs.next()) r.push_back(data::Registro::deLinha(rs));
    return r;
}

// A code is checked only when its field is present in campos, so a line without TECNICO or PATRIM
// passes, and Anotacao lines are never checked. A present code that is not a number, or is not
// registered, throws.
void LinhasDaTarefa::confereCodigo(Detalhe d, const data::Registro& campos) {
    if (d == Detalhe::Tecnico && campos.tem(QStringLiteral("TECNICO")) &&
        !nomeTecnico(patrim_, campos.texto(QStringLiteral("TECNICO"))))
        throw data::RegraViolada(kProfissionalNaoCadastrado);
    if (d == Detalhe::Equipamento && campos.tem(QStringLiteral("PATRIM")) &&
        !nomeEquipamento(patrim_, campos.texto(QStringLiteral("PATRIM"))))
        throw data::RegraViolada(kEquipamentoNaoCadastrado);
}

data::Registro LinhasDaTarefa::inclui(Detalhe d, int agenda, data::Registro campos) {
    // The task is read first so that a line cannot be added to a task that has not been saved; its
    // DATA and HORA are then copied onto the line.
    const data::Registro tarefa = data::LeRegistro(patrim_, QStringLiteral("AGENDA"), QStringLiteral("INDICE"), agenda);
    if (tarefa.vazio()) throw data::RegraViolada(kTarefaSemRegistro);
    confereCodigo(d, campos);
    // Any INDICE the caller sent is replaced by a null value, so the caller's key is not inserted.
    campos.define(QStringLiteral("INDICE"), QVariant());
    campos.define(QStringLiteral("AGENDA"), agenda);
    campos.define(QStringLiteral("DATA"), tarefa.valor(QStringLiteral("DATA")));
    campos.define(QStringLiteral("HORA"), tarefa.valor(QStringLiteral("HORA")));
    campos.define(QStringLiteral("USER1"), usuario_);
    campos.define(QStringLiteral("DATA1"), QDateTime::currentDateTime());
    // The default applies only to technician lines, and only when STATUS is missing or empty.
    if (d == Detalhe::Tecnico && campos.texto(QStringLiteral("STATUS")).isEmpty())
        campos.define(QStringLiteral("STATUS"), QStringLiteral("Ativo"));
    // The record handed back is whatever data::IncluiERetorna answers for the new row.
    return data::IncluiERetorna(patrim_, tabelaDoDetalhe(d), QStringLiteral("INDICE"), campos);
}

// The indice argument overrides any INDICE inside campos, so it alone picks the row. Only USER2
// and DATA2 are stamped here; USER1 and DATA1 are left as campos holds them.
data::Registro LinhasDaTarefa::altera(Detalhe d, qint64 indice, data::Registro campos) {
    confereCodigo(d, campos);
    campos.define(QStringLiteral("INDICE"), indice);
    campos.define(QStringLiteral("USER2"), usuario_);
    campos.define(QStringLiteral("DATA2"), QDateTime::currentDateTime());
    return data::AlteraERetorna(patrim_, tabelaDoDetalhe(d), QStringLiteral("INDICE"), campos);
}

// Deletes by key in the table of d. Nothing checks which task the line belongs to.
void LinhasDaTarefa::exclui(Detalhe d, qint64 indice) {
    data::ExcluiEConfirma(patrim_, tabelaDoDetalhe(d), QStringLiteral("INDICE"), indice);
}

// Only the AGENDA row is copied; its lines in the three detail tables are not. USER2 and DATA2 are
// cleared, so the copy carries no change stamp, and INDICE is nulled so the original's key is not
// reused.
int LinhasDaTarefa::copiaTarefa(int agenda) {
    data::Registro r = data::LeRegistro(patrim_, QStringLiteral("AGENDA"), QStringLiteral("INDICE"), agenda);
    if (r.vazio()) throw data::RegraViolada(kTarefaSemRegistro);
    r.define(QStringLiteral("INDICE"), QVariant());
    r.define(QStringLiteral("USER1"), usuario_);
    r.define(QStringLiteral("DATA1"), QDateTime::currentDateTime());
    r.define(QStringLiteral("USER2"), QVariant());
    r.define(QStringLiteral("DATA2"), QVariant());
    const data::Registro nova = data::IncluiERetorna(patrim_, QStringLiteral("AGENDA"), QStringLiteral("INDICE"), r);
    // Answers 0 when the inserted record carries no INDICE. The integer is narrowed to int.
    return static_cast<int>(nova.inteiro(QStringLiteral("INDICE")).value_or(0));
}

}  // namespace agenda
