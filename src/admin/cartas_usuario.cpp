/*
 * Builds Portuguese e-mail letters to one user of USUARIOS and sends them from another user's
 * mailbox. destinatarioCarta reads the addressee, and one of the carta* functions turns it into a
 * CartaEmail: a subject plus a body kept as a list of lines. emailDaCarta adds the sender's SMTP
 * settings, also read from USUARIOS, and enviaCarta sends the result. The anonymous helpers supply
 * the greeting, closing and footer that the letters share, so changing one of them changes every
 * letter that uses it.
 */
#include "admin/cartas_usuario.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

namespace {

const QString kNaoRetornar = QStringLiteral("*** FAVOR NÃO RETORNAR ESTE EMAIL ***");
const QString kContato = QStringLiteral("Sistema Contábil - mensagem gerada automaticamente pelo sistema.");

// Only "M", after trimming and upper-casing, counts as masculine, so " m " gives true. Any other
// value, including an empty one for an unknown user, selects the feminine forms.
bool masculino(const DestinatarioCarta& d) { return d.sexo.trimmed().toUpper() == u"M"; }

// Two lines: the greeting with the addressee's name, then a blank line that separates it from the
// text.
QStringList saudacao(const DestinatarioCarta& d) {
    return {(masculino(d) ? QStringLiteral("Prezado Sr. ") : QStringLiteral("Prezada Sra. ")) + d.nome + QStringLiteral(", "),
            QString()};
}

// Gives the do-not-reply notice, a blank line, the farewell and the signer's name, in that order.
QStringList fecho(const QString& despedida, const QString& assinante) {
    return {kNaoRetornar, QString(), despedida, assinante};
}

// The 58 dashes match the width of the separators around the rights tables.
QStringList rodape() { return {QString(58, u'-'), kContato}; }

// Cuts or pads the name to exactly 38 characters so that the columns after it line up. "Cadastro"
// (8 chars) gains 30 spaces, and a 50-char name keeps its first 38.
QString programaEm38(const QString& programa) { return programa.left(38).leftJustified(38, u' '); }

}  // namespace

// When no row has this code, the result keeps the code but has empty name, nickname, e-mail and
// sex, so enviaCarta later refuses it for lack of an address.
DestinatarioCarta destinatarioCarta(fb::Attachment& fatura, int codigo) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT A_NOME, APELIDO, EMAIL, SEXO FROM USUARIOS WHERE CODIGO = :C"));
    st.bind("C", codigo);
    auto rs = st.executeQuery();
    DestinatarioCarta d;
    d.codigo = codigo;
    // Codes are looked up one at a time, so only the first row is read.
    if (rs.next()) {
        d.nome = rs.text(0).trimmed();
        d.apelido = rs.text(1).trimmed();
        d.email = rs.text(2).trimmed();
        d.sexo = rs.text(3).trimmed();
    }
    return d;
}

CartaEmail cartaBemVindo(const DestinatarioCarta& d, const QString& razaoSocial, const QString& assinante) {
    QStringList c = saudacao(d);
    c << QStringLiteral("Manifestamos nossa grande satisfação em tê-lo(a) com integrante de equipe de usuários do "
                        "sistema da empresa ") + razaoSocial +
             QStringLiteral(". A partir de agora você tem um codigo de usuário e senha ")
      << QString() << QStringLiteral("Seu codigo de Usuário é.: ") + QString::number(d.codigo)
      << QStringLiteral("Seu apelido de Usuário é: ") + d.apelido << QString()
      << QStringLiteral("Estaremos a sua disposição para dirimir quaisquer dúvidas sobre o funcionamento do sistema e "
                        "seus recursos disponiveis, bem como para liberar todos acessos necessários para melhor "
                        "desempenho de suas tarefas diárias.")
      << QString();
    // "TI." follows the signer's name, and the dashed footer ends the letter.
    c << fecho(QStringLiteral("Atenciosamente,"), assinante) << QStringLiteral("TI.") << rodape();
    return {QStringLiteral("Bem vindo - ") + razaoSocial, c};
}

CartaEmail cartaAcessos(const DestinatarioCarta& d, const QString& razaoSocial, const QString& assinante,
                        const std::vector<data::DireitoAcesso>& direitos) {
    QStringList c = saudacao(d);
    c << QStringLiteral("Estamos encaminhado um relação com os seus novos acessos, que a partir desta data, ") +
             (masculino(d) ? QStringLiteral("o Sr.") : QStringLiteral("o Sra.")) +
             QStringLiteral(" terá direito junto a instituição.")
      << QString()
      << QStringLiteral("Pedimos que desconsidere qualquer e-mail anterior recebido, relacionado ao mesmo assunto.")
      << QString();
    // In this letter the closing and signature come before the rights table, so the table sits
    // between the signature and the footer.
    c << fecho(QStringLiteral("Agradecemos sua Atenção,"), assinante);
    const QString tracos(58, u'-');
    c << tracos << QStringLiteral("Descrição da Rotina                Incluir Alterar Excluir") << tracos;
    // Each row is the padded module name, a space, then the stored include, change and delete
    // texts separated by six spaces. Flags "S", "N", "S" end the row as "S      N      S".
    for (const data::DireitoAcesso& a : direitos)
        c << programaEm38(a.programa) + u' ' + a.incluir + QString(6, u' ') + a.alterar + QString(6, u' ') + a.excluir;
    c << rodape();
    return {QStringLiteral("Seus novos acessos do programa ") + razaoSocial, c};
}

CartaEmail cartaAdvertencia(const DestinatarioCarta& d, const QString& assinante, const QString& acontecido) {
    QStringList c = saudacao(d);
    c << QStringLiteral("Estamos encaminhado ao conhecimento ") + (masculino(d) ? QStringLiteral("do Sr.") : QStringLiteral("da Sra.")) +
             QStringLiteral(", que foi registrado por esta instituição o seguinte fato:")
      << QString() << acontecido << QString()
      << QStringLiteral("Estamos convictos de que esse fato não irá se repetir no futuro.") << QString();
    c << fecho(QStringLiteral("Agradecemos sua Atenção,"), assinante) << rodape();
    // This subject, unlike the others, carries no company name.
    return {QStringLiteral("Notificação do Sistema "), c};
}

CartaEmail cartaRelacaoDeAcessos(const DestinatarioCarta& d, const QString& razaoSocial, const QString& assinante,
                                 const std::vector<data::DireitoAcesso>& direitos) {
    // Unlike cartaAcessos, the farewell here has no do-not-reply line, each right is described in
    // words, and the letter ends with a dashed line and the contact text instead of rodape().
    QStringList c = saudacao(d);
    c << QStringLiteral("Estamos encaminhado um relação com os seus novos acessos, que a partir desta data, ") +
             (masculino(d) ? QStringLiteral("o Sr.") : QStringLiteral("o Sra.")) +
             QStringLiteral(" terá direito junto a instituição.")
      << QString()
      << QStringLiteral("Pedimos que desconsidere qualquer e-mail anterior recebido, relacionado ao mesmo assunto.")
      << QString() << QStringLiteral("Agradecemos sua Atenção,") << QString() << assinante << QString();
    const QString tracos(58, u'-');
    c << tracos << QStringLiteral("Descrição da Rotina") << tracos;
    for (const data::DireitoAcesso& a : direitos) {
        QString pode;
        if (a.podeIncluir()) pode += QStringLiteral("pode incluir,");
        if (a.podeAlterar()) pode += QStringLiteral("pode alterar,");
        if (a.podeExcluir()) pode += QStringLiteral("pode excluir");
        // The phrases are joined as they are built: include and delete allowed give "pode
        // incluir,pode excluir". With no flag allowed the row reads "Só visualiza registros".
        c << programaEm38(a.programa) + QStringLiteral(" -> ") + (pode.isEmpty() ? QStringLiteral("Só visualiza registros") : pode);
    }
    c << tracos << kContato;
    return {QStringLiteral("Seus novos acessos do programa ") + razaoSocial, c};
}

// The sender's row supplies host, login, password, sender address, port, authentication and TLS.
// When the row is missing, those fields keep the values a default-constructed Email has, while
// recipient, subject and body are still filled.
messaging::Email emailDaCarta(fb::Attachment& fatura, int remetente, const DestinatarioCarta& d, const CartaEmail& carta) {
    messaging::Email e;
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT A_NOME, SMTP, SMTPUSERID, SMTPSENHA, EMAIL, PORTAEMAIL, EMAILAUTENTIC, EMAILSSL "
                                    "FROM USUARIOS WHERE CODIGO = :C"));
    st.bind("C", remetente);
    auto rs = st.executeQuery();
    if (rs.next()) {
        e.host = rs.text(1).trimmed();
        e.usuario = rs.text(2).trimmed();
        // The password is taken as stored, without trimming, while the other text fields are
        // trimmed.
        e.senha = rs.text(3);
        e.remetente = rs.text(4).trimmed();
        // A null port becomes 0.
        e.porta = rs.getInt(5).value_or(0);
        e.autenticacao = rs.text(6).trimmed();
        e.tls = rs.text(7).trimmed();
    }
    e.destinatarios = d.email;
    e.assunto = carta.assunto;
    e.corpo = carta.corpo;
    return e;
}

messaging::ResultadoEmail enviaCarta(fb::Attachment& fatura, int remetente, const DestinatarioCarta& d,
                                     const CartaEmail& carta, const messaging::ConfiguracaoEmail& configuracao) {
    // The empty address is checked before any database read, so an addressee without e-mail never
    // touches the sender's settings.
    if (d.email.isEmpty()) return {false, kUsuarioSemEmail};
    return messaging::EnviaEmail(emailDaCarta(fatura, remetente, d, carta), configuracao);
}

}  // namespace admin
