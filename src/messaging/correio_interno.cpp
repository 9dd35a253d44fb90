/*
 * Implements the internal mail kept in the CARTA table, always acting as the user held in
 * remetente_. Sending goes through insereCarta, one transaction per message. A group send checks
 * each recipient against membrosDoDepto and keeps going after a failed row. Changes and deletions
 * carry the sender and unread conditions inside the statement itself. When no row is affected,
 * confereAlteravel looks up why and throws data::RegraViolada. Reads share kSelectCarta and the
 * cartas helper, joining USUARIOS for the other party's name.
 */
#include "messaging/correio_interno.h"

#include <algorithm>

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace messaging {

namespace {

// Writes one CARTA row as unread. DE is bound once and reused for USER1. Subject, IP and version
// are cut to 100, 16 and 20 characters. The new INDICE is stored only when indice is non-null;
// group sends pass null.
void insereCarta(fb::Attachment& att, fb::Transaction& tx, const RemetenteCarta& r, int para, const QString& assunto,
                 const QString& mensagem, int* indice) {
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO CARTA (DE, PARA, ASSUNTO, MENSAGEM, USER1, DATA1, IP, VERSAO, LIDA) "
                                    "VALUES (:DE, :PARA, :ASSUNTO, :MENSAGEM, :DE, :DATA1, :IP, :VERSAO, 'N') "
                                    "RETURNING INDICE"));
    st.bind("DE", r.usuario);
    st.bind("PARA", para);
    st.bind("ASSUNTO", assunto.left(100));
    st.bind("MENSAGEM", mensagem);
    st.bind("DATA1", QDateTime::currentDateTime());
    st.bind("IP", r.ip.left(16));
    st.bind("VERSAO", r.versao.left(20));
    st.execute();
    if (indice) *indice = st.returned().getInt("INDICE").value_or(0);
}

// Runs a listing query whose only parameter is :U and maps each row to a Carta; LIDA counts as
// read only when it is "S" after trimming.
std::vector<Carta> cartas(fb::Attachment& att, const QString& sql, int usuario) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql);
    st.bind("U", usuario);
    auto rs = st.executeQuery();
    std::vector<Carta> lista;
    while (rs.next()) {
        Carta c;
        c.indice = rs.getInt("INDICE").value_or(0);
        c.de = rs.getInt("DE").value_or(0);
        c.para = rs.getInt("PARA").value_or(0);
        c.assunto = rs.text("ASSUNTO");
        c.mensagem = rs.text("MENSAGEM");
        c.data = rs.getDateTime("DATA1").value_or(QDateTime());
        c.lida = rs.text("LIDA").trimmed() == u"S";
        c.nomeOutro = rs.text("A_NOME");
        lista.push_back(c);
    }
    return lista;
}

// Ends with a space so the JOIN and WHERE clauses can be appended directly.
const QString kSelectCarta = QStringLiteral(
    "SELECT C.INDICE, C.DE, C.PARA, C.ASSUNTO, C.MENSAGEM, C.DATA1, C.LIDA, U.A_NOME FROM CARTA C ");

}  // namespace

QString ResultadoGrupo::mensagem() const {
    if (falhas.isEmpty()) return kMensagensEnviadas;
    // Example: 3 sent and one refusal give "3 mensagem(ns) enviada(s); não enviadas:" followed by
    // a new line and "42 - usuário inativo ou fora do departamento".
    return QStringLiteral("%1 mensagem(ns) enviada(s); não enviadas:\n%2").arg(enviadas).arg(falhas.join(u'\n'));
}

// The attachment is held by reference, so it must outlive this object.
CorreioInterno::CorreioInterno(fb::Attachment& fatura, RemetenteCarta remetente)
    : fatura_(fatura), remetente_(std::move(remetente)) {}

int CorreioInterno::envia(int para, const QString& assunto, const QString& mensagem) {
    fb::Transaction tx(fatura_);
    int indice = 0;
    insereCarta(fatura_, tx, remetente_, para, assunto, mensagem, &indice);
    tx.commit();
    return indice;
}

std::vector<std::pair<int, QString>> CorreioInterno::membrosDoDepto(int depto) {
    fb::Transaction tx(fatura_);
    // A NULL ATIVO counts as active and only "N" is excluded, so a blocked user ("B") is still
    // listed as a member.
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS WHERE (ATIVO IS NULL OR ATIVO <> 'N') "
                                    "AND DEPTO = :DEPTO ORDER BY A_NOME ASC"));
    st.bind("DEPTO", depto);
    auto rs = st.executeQuery();
    std::vector<std::pair<int, QString>> membros;
    while (rs.next()) membros.emplace_back(rs.getInt(0).value_or(0), rs.text(1));
    return membros;
}

ResultadoGrupo CorreioInterno::enviaParaGrupo(int depto, const std::vector<int>& escolhidos, const QString& assunto,
                                              const QString& texto) {
    const auto membros = membrosDoDepto(depto);
    std::vector<int> destinos;
    if (escolhidos.empty())
        for (const auto& m : membros) destinos.push_back(m.first);
    else
        destinos = escolhidos;
    // Example: "Oi" becomes "Oi", a new line, a line of 80 hyphens, a new line, then the group
    // footer.
    const QString corpo = texto + QStringLiteral("\n") + QString(80, u'-') + QStringLiteral("\n") + kRodapeGrupo;
    ResultadoGrupo r;
    for (int para : destinos) {
        // Skipping the sender adds no entry to falhas, so it does not change the summary message.
        if (para == remetente_.usuario) continue;
        // Chosen codes are checked against the department list read above, so a code from another
        // department or of a deactivated user is refused before any insert.
        const bool membro = std::any_of(membros.begin(), membros.end(), [para](const auto& m) { return m.first == para; });
        if (!membro) {
            r.falhas << QStringLiteral("%1 - usuário inativo ou fora do departamento").arg(para);
            continue;
        }
        // Each recipient has its own transaction, so a database error rolls back only that
        // recipient's row; only fb::FbError is caught, and any other exception ends the loop.
        try {
            fb::Transaction tx(fatura_);
            insereCarta(fatura_, tx, remetente_, para, assunto, corpo, nullptr);
            tx.commit();
            ++r.enviadas;
        } catch (const fb::FbError& e) {
            r.falhas << QStringLiteral("%1 - %2").arg(para).arg(QString::fromUtf8(e.what()));
        }
    }
    return r;
}

// Called only after an UPDATE or DELETE touched no row. If the message is not found with this
// sender it throws kMensagemNaoEncontrada; otherwise the row exists and was skipped for being
// read, so it throws kMensagemJaLida. It never returns normally.
void CorreioInterno::confereAlteravel(int indice) {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx, QStringLiteral("SELECT LIDA FROM CARTA WHERE INDICE = :I AND DE = :U"));
    st.bind("I", indice);
    st.bind("U", remetente_.usuario);
    auto rs = st.executeQuery();
    if (!rs.next()) throw data::RegraViolada(kMensagemNaoEncontrada);
    throw data::RegraViolada(kMensagemJaLida);
}

void CorreioInterno::altera(int indice, const QString& assunto, const QString& mensagem) {
    fb::Transaction tx(fatura_);
    // Sender and "not read yet" are conditions of the UPDATE itself: a message read between
    // showing it and saving the change stays as its recipient read it.
    fb::Statement st(fatura_, tx,
                     QStringLiteral("UPDATE CARTA SET ASSUNTO = :ASSUNTO, MENSAGEM = :MENSAGEM, USER2 = :U, DATA2 = :DATA2, "
                                    "IP1 = :IP1, VERSAO1 = :VERSAO1 WHERE INDICE = :I AND DE = :U "
                                    "AND (LIDA IS NULL OR LIDA <> 'S')"));
    st.bind("ASSUNTO", assunto.left(100));
    st.bind("MENSAGEM", mensagem);
    // :U fills both USER2 and the sender condition in the WHERE clause.
    st.bind("U", remetente_.usuario);
    st.bind("DATA2", QDateTime::currentDateTime());
    st.bind("IP1", remetente_.ip.left(16));
    st.bind("VERSAO1", remetente_.versao.left(20));
    st.bind("I", indice);
    // confereAlteravel always throws, so the commit below runs only when a row was changed.
    if (st.execute() == 0) {
        tx.rollback();
        confereAlteravel(indice);
    }
    tx.commit();
}

void CorreioInterno::exclui(int indice) {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("DELETE FROM CARTA WHERE INDICE = :I AND DE = :U AND (LIDA IS NULL OR LIDA <> 'S')"));
    st.bind("I", indice);
    st.bind("U", remetente_.usuario);
    // Same pattern as altera: a read message, or one from another sender, is left in place and the
    // refusal is thrown.
    if (st.execute() == 0) {
        tx.rollback();
        confereAlteravel(indice);
    }
    tx.commit();
}

bool CorreioInterno::marcaLida(int indice, bool lida) {
    fb::Transaction tx(fatura_);
    // Only the recipient can mark a message, and a false result means no row matched this user.
    fb::Statement st(fatura_, tx, QStringLiteral("UPDATE CARTA SET LIDA = :LIDA WHERE INDICE = :I AND PARA = :U"));
    st.bind("LIDA", lida ? QStringLiteral("S") : QStringLiteral("N"));
    st.bind("I", indice);
    st.bind("U", remetente_.usuario);
    const bool marcada = st.execute() > 0;
    tx.commit();
    return marcada;
}

std::optional<Carta> CorreioInterno::le(int indice) {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     kSelectCarta + QStringLiteral("LEFT JOIN USUARIOS U ON U.CODIGO = C.DE "
                                                   "WHERE C.INDICE = :I AND (C.DE = :U OR C.PARA = :U)"));
    st.bind("I", indice);
    st.bind("U", remetente_.usuario);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    Carta c;
    c.indice = rs.getInt("INDICE").value_or(0);
    c.de = rs.getInt("DE").value_or(0);
    c.para = rs.getInt("PARA").value_or(0);
    c.assunto = rs.text("ASSUNTO");
    c.mensagem = rs.text("MENSAGEM");
    c.data = rs.getDateTime("DATA1").value_or(QDateTime());
    c.lida = rs.text("LIDA").trimmed() == u"S";
    c.nomeOutro = rs.text("A_NOME");
    return c;
}

std::vector<Carta> CorreioInterno::recebidas(bool somenteNaoLidas) {
    return cartas(fatura_,
                  kSelectCarta + QStringLiteral("LEFT JOIN USUARIOS U ON U.CODIGO = C.DE WHERE C.PARA = :U ") +
                      (somenteNaoLidas ? QStringLiteral("AND (C.LIDA <> 'S' OR C.LIDA IS NULL) ") : QString()) +
                      QStringLiteral("ORDER BY C.DATA1 DESC"),
                  remetente_.usuario);
}

std::vector<Carta> CorreioInterno::enviadas() {
    return cartas(fatura_,
                  kSelectCarta + QStringLiteral("LEFT JOIN USUARIOS U ON U.CODIGO = C.PARA WHERE C.DE = :U "
                                                "ORDER BY C.DATA1 DESC"),
                  remetente_.usuario);
}

}  // namespace messaging
