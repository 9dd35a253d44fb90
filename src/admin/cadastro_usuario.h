#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

namespace admin {

inline const QString kCpfIncompleto = QStringLiteral("AtençãoDeve-se Digitar CPF Valido\nsem ., / ou - ");
inline const QString kCpfInvalido = QStringLiteral("Número de C.P.F. Invalido.");
inline const QString kNascimentoInvalido = QStringLiteral("Data de Nascimento Invalidada");
inline const QString kExclusaoUsuario1 = QStringLiteral("Não é permitido a Exclusão do Usuário nº 1");
inline const QString kSoAdministradorAlteraAdministrador =
    QStringLiteral("Somente o próprio administrador (usuário nº 1) pode alterar o seu cadastro.");
inline const QString kUsuarioJaCadastrado = QStringLiteral("Já existe usuário com o código %1.");
inline const QString kUsuarioNaoEncontrado = QStringLiteral("Registro não Encontrado!");
inline const QString kNomeObrigatorio = QStringLiteral("Informe o nome do usuário.");

// The columns of USUARIOS the users' registry edits (the sign-on stamps and the columns of
// the suite's other modules are left as they are).
struct Usuario {
    std::optional<int> codigo;
    QString cpf, nome, apelido;
    QString cep, uf, cidade, bairro, endereco, telefone1, telefone2, celular;
    std::optional<int> depto;
    QString funcao, usuarioAd, solicitaSenha = QStringLiteral("N");
    std::optional<QDate> nascimento;
    std::optional<int> matricula;
    QString ativo = QStringLiteral("S");
    QString email, smtp, smtpUsuario, smtpSenha;
    std::optional<int> portaEmail;
    QString emailSsl, emailAutenticacao, observacao;
    std::optional<QDate> expira;
    QTime horaInicio{0, 0}, horaFim{23, 59};
    std::optional<QDate> admissao;
    std::optional<int> medico;
    QString sexo;
    QString informe1, informe2;
};

// Who writes: stamped on the row (USER1/USERDATA1/IP1/VERSAO on insert, the "2" columns on
// change).
struct AutorCadastro {
    int usuario = 0;
    QString ip;
    QString versao;
};

// The field checks of the registry, each answering the message to show or an empty text.
// An empty CPF passes; 11 digits must carry the right check digits.
QString confereCpf(const QString& cpf);
// The birth date must lie more than 360 days before today.
QString confereNascimento(const QDate& nascimento, const QDate& hoje);

// USUARIOS as the registry maintains it. Passwords go only through the password store: the
// hash, the blanked plain column and the new expiry are written by the same statement that
// inserts or changes the row, so a failure leaves neither half. Every value is bound.
// Refusals are data::RegraViolada with the message to show; nothing is then written.
class CadastroUsuarios {
public:
    CadastroUsuarios(fb::Attachment& fatura, AutorCadastro autor);

    std::optional<Usuario> carrega(int codigo);

    // A new user with its first password; answers the code the server gave the row (the
    // code asked for, or the generator's next when none). EXPIRA becomes hoje + 180.
    int inclui(Usuario usuario, const QString& senha, const QDate& hoje);

    // Changes a user; with a new password also its hash and EXPIRA = hoje + 180. Only the
    // administrator changes the administrator's row.
    void altera(const Usuario& usuario, const std::optional<QString>& novaSenha, const QDate& hoje);

    // User 1 is never deleted.
    void exclui(int codigo);

    // Users above code 0, by code (the users' listing).
    std::vector<Usuario> lista();

private:
    void confereCampos(const Usuario& u, const QDate& hoje) const;

    fb::Attachment& fatura_;
    AutorCadastro autor_;
};

}  // namespace admin
