/*
 * Reads, inserts, changes and deletes USUARIOS rows for the users' registry. CadastroUsuarios
 * holds the database attachment and the author stamp, and each public method opens its own
 * transaction. Checks run through confereCampos, and through confereNovaSenha for passwords,
 * before anything is written. bindCampos binds the editable columns by name, and usuarioDaLinha
 * reads the same column list back. Passwords are stored only as login::hashSenha results, with the
 * plain SENHA column written empty.
 */
#include "admin/cadastro_usuario.h"

#include <QDateTime>

#include "admin/regras_senha.h"
#include "data/common/documentos.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "login/senha_hash.h"

namespace admin {

namespace {

// Days added to today to get EXPIRA whenever a password is set.
constexpr int kDiasValidadeSenha = 180;

// Shared by carrega and lista, so usuarioDaLinha finds every column it reads. A new field must be
// added here, in bindCampos, in usuarioDaLinha and in the INSERT and UPDATE texts.
const QString kColunasUsuario = QStringLiteral(
    "CODIGO, A_CPF, A_NOME, APELIDO, CEP, UF, CIDADE, BAIRRO, ENDERECO, TELEFONE1, TELEFONE2, CELULAR, DEPTO, "
    "FUNCAO, USUARIOAD, SOLICITASENHA, NASCIMENTO, MATRICULA, ATIVO, EMAIL, SMTP, SMTPUSERID, SMTPSENHA, "
    "PORTAEMAIL, EMAILSSL, EMAILAUTENTIC, OBSERVACAO, EXPIRA, HORAINICIO, HORAFIM, DATAADMISSAO, MEDICO, SEXO, "
    "INFORME1, INFORME2");

// Empty text is bound as NULL rather than as ''.
QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

QVariant hora(const QTime& t) {
    // Time-of-day columns are timestamps on the suite's zero day.
    return QDateTime(QDate(1899, 12, 30), t);
}

// Binds every edited column except CODIGO and EXPIRA, which insert and change choose differently.
// Name, state and function are upper-cased and e-mail and SMTP lower-cased. An empty nickname
// becomes the first 30 characters of the name.
void bindCampos(fb::Statement& st, const Usuario& u) {
    st.bind("A_CPF", textoOuNulo(u.cpf));
    st.bind("A_NOME", textoOuNulo(u.nome.toUpper()));
    st.bind("APELIDO", textoOuNulo(u.apelido.isEmpty() ? u.nome.left(30) : u.apelido));
    st.bind("CEP", textoOuNulo(u.cep));
    st.bind("UF", textoOuNulo(u.uf.toUpper()));
    st.bind("CIDADE", textoOuNulo(u.cidade));
    st.bind("BAIRRO", textoOuNulo(u.bairro));
    st.bind("ENDERECO", textoOuNulo(u.endereco));
    st.bind("TELEFONE1", textoOuNulo(u.telefone1));
    st.bind("TELEFONE2", textoOuNulo(u.telefone2));
    st.bind("CELULAR", textoOuNulo(u.celular));
    st.bind("DEPTO", u.depto);
    st.bind("FUNCAO", textoOuNulo(u.funcao.toUpper()));
    st.bind("USUARIOAD", textoOuNulo(u.usuarioAd));
    st.bind("SOLICITASENHA", textoOuNulo(u.solicitaSenha));
    st.bind("NASCIMENTO", u.nascimento);
    st.bind("MATRICULA", u.matricula);
    st.bind("ATIVO", textoOuNulo(u.ativo));
    st.bind("EMAIL", textoOuNulo(u.email.toLower()));
    st.bind("SMTP", textoOuNulo(u.smtp.toLower()));
    st.bind("SMTPUSERID", textoOuNulo(u.smtpUsuario));
    st.bind("SMTPSENHA", textoOuNulo(u.smtpSenha));
    st.bind("PORTAEMAIL", u.portaEmail);
    st.bind("EMAILSSL", textoOuNulo(u.emailSsl));
    st.bind("EMAILAUTENTIC", textoOuNulo(u.emailAutenticacao));
    st.bind("OBSERVACAO", textoOuNulo(u.observacao));
    st.bind("HORAINICIO", hora(u.horaInicio));
    st.bind("HORAFIM", hora(u.horaFim));
    st.bind("DATAADMISSAO", u.admissao);
    st.bind("MEDICO", u.medico);
    st.bind("SEXO", textoOuNulo(u.sexo));
    st.bind("INFORME1", textoOuNulo(u.informe1));
    st.bind("INFORME2", textoOuNulo(u.informe2));
}

Usuario usuarioDaLinha(const fb::Row& r) {
    Usuario u;
    u.codigo = r.getInt("CODIGO");
    u.cpf = r.text("A_CPF");
    u.nome = r.text("A_NOME");
    u.apelido = r.text("APELIDO");
    u.cep = r.text("CEP");
    u.uf = r.text("UF");
    u.cidade = r.text("CIDADE");
    u.bairro = r.text("BAIRRO");
    u.endereco = r.text("ENDERECO");
    u.telefone1 = r.text("TELEFONE1");
    u.telefone2 = r.text("TELEFONE2");
    u.celular = r.text("CELULAR");
    u.depto = r.getInt("DEPTO");
    u.funcao = r.text("FUNCAO");
    u.usuarioAd = r.text("USUARIOAD");
    u.solicitaSenha = r.text("SOLICITASENHA");
    u.nascimento = r.getDate("NASCIMENTO");
    u.matricula = r.getInt("MATRICULA");
    u.ativo = r.text("ATIVO").trimmed();
    u.email = r.text("EMAIL");
    u.smtp = r.text("SMTP");
    u.smtpUsuario = r.text("SMTPUSERID");
    u.smtpSenha = r.text("SMTPSENHA");
    u.portaEmail = r.getInt("PORTAEMAIL");
    u.emailSsl = r.text("EMAILSSL");
    u.emailAutenticacao = r.text("EMAILAUTENTIC");
    u.observacao = r.text("OBSERVACAO");
    u.expira = r.getDate("EXPIRA");
    // A null time leaves the defaults 00:00 and 23:59.
    if (auto t = r.getDateTime("HORAINICIO")) u.horaInicio = t->time();
    if (auto t = r.getDateTime("HORAFIM")) u.horaFim = t->time();
    u.admissao = r.getDate("DATAADMISSAO");
    u.medico = r.getInt("MEDICO");
    u.sexo = r.text("SEXO");
    u.informe1 = r.text("INFORME1");
    u.informe2 = r.text("INFORME2");
    return u;
}

}  // namespace

// Punctuation is not stripped, so "123.456.789-09" has 14 characters and gets kCpfIncompleto
// before any check-digit test.
QString confereCpf(const QString& cpf) {
    const QString t = cpf.trimmed();
    if (t.isEmpty()) return {};
    if (t.size() != 11) return kCpfIncompleto;
    if (!data::ValidaCPF(t)) return kCpfInvalido;
    return {};
}

QString confereNascimento(const QDate& nascimento, const QDate& hoje) {
    // daysTo is positive for past dates: 361 days ago passes, while 360 days ago, today or a
    // future date is refused.
    return nascimento.daysTo(hoje) > 360 ? QString() : kNascimentoInvalido;
}

// The attachment is held by reference, so it must outlive the registry object.
CadastroUsuarios::CadastroUsuarios(fb::Attachment& fatura, AutorCadastro autor) : fatura_(fatura), autor_(std::move(autor)) {}

// Checks in order name, CPF, birth date; the birth date is checked only when given.
void CadastroUsuarios::confereCampos(const Usuario& u, const QDate& hoje) const {
    if (u.nome.trimmed().isEmpty()) throw data::RegraViolada(kNomeObrigatorio);
    if (QString m = confereCpf(u.cpf); !m.isEmpty()) throw data::RegraViolada(m);
    if (u.nascimento)
        if (QString m = confereNascimento(*u.nascimento, hoje); !m.isEmpty()) throw data::RegraViolada(m);
}

std::optional<Usuario> CadastroUsuarios::carrega(int codigo) {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx, QStringLiteral("SELECT %1 FROM USUARIOS WHERE CODIGO = :CODIGO").arg(kColunasUsuario));
    st.bind("CODIGO", codigo);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return usuarioDaLinha(rs);
}

int CadastroUsuarios::inclui(Usuario u, const QString& senha, const QDate& hoje) {
    confereCampos(u, hoje);
    // The password is checked with an empty current hash, since the user has none yet; all checks
    // precede the transaction.
    if (QString m = confereNovaSenha(senha, {}); !m.isEmpty()) throw data::RegraViolada(m);
    fb::Transaction tx(fatura_);
    // With an explicit code, an existing row is refused with the code in the message. Without one,
    // CODIGO is bound empty and RETURNING answers the code the row got.
    if (u.codigo) {
        fb::Statement existe(fatura_, tx, QStringLiteral("SELECT 1 FROM USUARIOS WHERE CODIGO = :CODIGO"));
        existe.bind("CODIGO", *u.codigo);
        if (existe.executeQuery().next()) throw data::RegraViolada(kUsuarioJaCadastrado.arg(*u.codigo));
    }
    // The key comes back from this very insert, with the hash on the same row: a concurrent
    // insert at another workstation can never receive this user's password.
    fb::Statement st(fatura_, tx,
                     QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_CPF, A_NOME, APELIDO, CEP, UF, CIDADE, BAIRRO, "
                                    "ENDERECO, TELEFONE1, TELEFONE2, CELULAR, DEPTO, FUNCAO, USUARIOAD, SOLICITASENHA, "
                                    "NASCIMENTO, MATRICULA, ATIVO, EMAIL, SMTP, SMTPUSERID, SMTPSENHA, PORTAEMAIL, "
                                    "EMAILSSL, EMAILAUTENTIC, OBSERVACAO, EXPIRA, HORAINICIO, HORAFIM, DATAADMISSAO, "
                                    "MEDICO, SEXO, INFORME1, INFORME2, SENHA, SENHA_HASH, MAQUINAS, TENTATIVAS_SENHA, "
                                    "USER1, USERDATA1, IP1, VERSAO) VALUES (:CODIGO, :A_CPF, :A_NOME, :APELIDO, :CEP, "
                                    ":UF, :CIDADE, :BAIRRO, :ENDERECO, :TELEFONE1, :TELEFONE2, :CELULAR, :DEPTO, "
                                    ":FUNCAO, :USUARIOAD, :SOLICITASENHA, :NASCIMENTO, :MATRICULA, :ATIVO, :EMAIL, "
                                    ":SMTP, :SMTPUSERID, :SMTPSENHA, :PORTAEMAIL, :EMAILSSL, :EMAILAUTENTIC, "
                                    ":OBSERVACAO, :EXPIRA, :HORAINICIO, :HORAFIM, :DATAADMISSAO, :MEDICO, :SEXO, "
                                    ":INFORME1, :INFORME2, '', :SENHA_HASH, 1, 0, :USER1, :USERDATA1, :IP1, :VERSAO) "
                                    "RETURNING CODIGO"));
    bindCampos(st, u);
    // Bound after bindCampos, which does not touch CODIGO.
    st.bind("CODIGO", u.codigo);
    // On insert EXPIRA always starts at hoje + 180 and ignores u.expira.
    st.bind("EXPIRA", hoje.addDays(kDiasValidadeSenha));
    st.bind("SENHA_HASH", login::hashSenha(senha));
    st.bind("USER1", autor_.usuario);
    st.bind("USERDATA1", QDateTime::currentDateTime());
    // The author's IP and version are cut to 20 characters.
    st.bind("IP1", textoOuNulo(autor_.ip.left(20)));
    st.bind("VERSAO", textoOuNulo(autor_.versao.left(20)));
    st.execute();
    // Answers 0 if the server returned no code.
    const int codigo = st.returned().getInt("CODIGO").value_or(0);
    tx.commit();
    return codigo;
}

void CadastroUsuarios::altera(const Usuario& u, const std::optional<QString>& novaSenha, const QDate& hoje) {
    if (!u.codigo) throw data::RegraViolada(kUsuarioNaoEncontrado);
    // The edit right would otherwise let any operator reset the administrator's password or
    // block the administrator.
    if (*u.codigo == 1 && autor_.usuario != 1) throw data::RegraViolada(kSoAdministradorAlteraAdministrador);
    confereCampos(u, hoje);
    fb::Transaction tx(fatura_);
    QString hashAtual;
    {
        // Reads the current hash inside the same transaction, which also confirms the row exists
        // before the UPDATE is built.
        fb::Statement st(fatura_, tx, QStringLiteral("SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = :CODIGO"));
        st.bind("CODIGO", *u.codigo);
        auto rs = st.executeQuery();
        if (!rs.next()) throw data::RegraViolada(kUsuarioNaoEncontrado);
        hashAtual = rs.text(0);
    }
    if (novaSenha)
        if (QString m = confereNovaSenha(*novaSenha, hashAtual); !m.isEmpty()) throw data::RegraViolada(m);
    QString sql = QStringLiteral(
        "UPDATE USUARIOS SET A_CPF = :A_CPF, A_NOME = :A_NOME, APELIDO = :APELIDO, CEP = :CEP, UF = :UF, "
        "CIDADE = :CIDADE, BAIRRO = :BAIRRO, ENDERECO = :ENDERECO, TELEFONE1 = :TELEFONE1, TELEFONE2 = :TELEFONE2, "
        "CELULAR = :CELULAR, DEPTO = :DEPTO, FUNCAO = :FUNCAO, USUARIOAD = :USUARIOAD, SOLICITASENHA = :SOLICITASENHA, "
        "NASCIMENTO = :NASCIMENTO, MATRICULA = :MATRICULA, ATIVO = :ATIVO, EMAIL = :EMAIL, SMTP = :SMTP, "
        "SMTPUSERID = :SMTPUSERID, SMTPSENHA = :SMTPSENHA, PORTAEMAIL = :PORTAEMAIL, EMAILSSL = :EMAILSSL, "
        "EMAILAUTENTIC = :EMAILAUTENTIC, OBSERVACAO = :OBSERVACAO, HORAINICIO = :HORAINICIO, HORAFIM = :HORAFIM, "
        "DATAADMISSAO = :DATAADMISSAO, MEDICO = :MEDICO, SEXO = :SEXO, INFORME1 = :INFORME1, INFORME2 = :INFORME2, "
        "USER2 = :USER2, USERDATA2 = :USERDATA2, IP2 = :IP2, VERSAO2 = :VERSAO2");
    // Without a new password the hash columns are left untouched, and EXPIRA takes u.expira as
    // given. A Usuario from carrega therefore keeps its expiry.
    sql += novaSenha ? QStringLiteral(", SENHA = '', SENHA_HASH = :SENHA_HASH, EXPIRA = :EXPIRA")
                     : QStringLiteral(", EXPIRA = :EXPIRA");
    sql += QStringLiteral(" WHERE CODIGO = :CODIGO");
    fb::Statement st(fatura_, tx, sql);
    bindCampos(st, u);
    st.bind("CODIGO", *u.codigo);
    st.bind("USER2", autor_.usuario);
    st.bind("USERDATA2", QDateTime::currentDateTime());
    st.bind("IP2", textoOuNulo(autor_.ip.left(20)));
    st.bind("VERSAO2", textoOuNulo(autor_.versao.left(20)));
    if (novaSenha) {
        st.bind("SENHA_HASH", login::hashSenha(*novaSenha));
        st.bind("EXPIRA", hoje.addDays(kDiasValidadeSenha));
    } else {
        st.bind("EXPIRA", u.expira);
    }
    st.execute();
    tx.commit();
}

void CadastroUsuarios::exclui(int codigo) {
    // User 1 is refused before any transaction opens.
    if (codigo == 1) throw data::RegraViolada(kExclusaoUsuario1);
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx, QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = :CODIGO"));
    st.bind("CODIGO", codigo);
    // Zero deleted rows means the code does not exist; the throw comes before the commit.
    if (st.execute() == 0) throw data::RegraViolada(kUsuarioNaoEncontrado);
    tx.commit();
}

std::vector<Usuario> CadastroUsuarios::lista() {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT %1 FROM USUARIOS WHERE CODIGO > 0 ORDER BY CODIGO").arg(kColunasUsuario));
    auto rs = st.executeQuery();
    std::vector<Usuario> usuarios;
    while (rs.next()) usuarios.push_back(usuarioDaLinha(rs));
    return usuarios;
}

}  // namespace admin
