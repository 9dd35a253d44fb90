#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/session/direito_acesso.h"

namespace fb { class Attachment; }

namespace admin {

// The module whose rights row gates the access-control commands themselves.
inline const QString kModuloControleAcesso = QStringLiteral("Controle de Acesso");

inline const QString kSelecioneUsuarioParaAtribuir =
    QStringLiteral("É necessário selecionar um usuário antes de atribuir direitos");
inline const QString kSelecioneUsuarioParaApagar =
    QStringLiteral("É necessário selecionar um usuário antes de apagar os direitos");
inline const QString kCopiaRealizada = QStringLiteral("Cópia realizada com sucesso");
inline const QString kFinalDoProcesso = QStringLiteral("Final do Processo!");
inline const QString kCodigoDestinoInvalido = QStringLiteral("Código de usuário inválido: %1");
inline const QString kUsuarioDestinoInexistente = QStringLiteral("Usuário %1 não cadastrado.");
inline const QString kDireitoInexistente = QStringLiteral("O usuário %1 não tem acesso a \"%2\".");
inline const QString kSemPermissaoControle = QStringLiteral("Usuário sem permissão para %1 em \"Controle de Acesso\".");

// The four flags a grant or a withdrawal names.
struct Flags {
    bool incluir = false, alterar = false, excluir = false, imprimir = false;
    bool algum() const { return incluir || alterar || excluir || imprimir; }
};

struct Perfil {
    int codigo = 0;
    QString nome;
};

// Rights of the users per module (ACESSOSCONTABIL) and the named profiles (FUNCAO with their
// rights in PERFILAL). Every command obeys the operator's own row of "Controle de Acesso":
// granting, copying and applying a profile need INCLUIR, changing flags ALTERAR, withdrawing
// EXCLUIR (the administrator may do everything); a refusal is data::RegraViolada and
// changes nothing. Grants never duplicate a module the user already holds, and copies get
// keys of their own. Every change is committed at once.
class ControleAcesso {
public:
    ControleAcesso(fb::Attachment& fatura, int operador, data::DireitoAcesso direitoDoOperador);

    // A view-only right per module the user does not hold yet: include, change and delete
    // "N", print "S" unless the catalogue marks the module as kind "0". Answers how many
    // rows were added.
    int concede(int usuario, const QStringList& modulos);
    // Sets the named flags of the user's right to `valor`, adding the right when granting a
    // module the user does not hold.
    void defineFlags(int usuario, const QString& modulo, const Flags& flags, bool valor);
    // Removes one right (stamped as last changed by the operator first) or every right.
    void retira(int usuario, const QString& modulo);
    int apagaTodos(int usuario);
    // "Conceder/Retirar Acesso Total": include, change and delete of every right; print stays.
    int defineAcessoTotal(int usuario, bool conceder);
    int retiraExclusao(int usuario);
    // The rights of `de` that `para` does not hold yet, as new rows stamped by the operator.
    // `para` is typed by the operator: only a registered user's code is accepted. Answers the
    // rows copied (0 for an empty answer or the source itself).
    int copia(int de, const QString& para);

    int criaPerfil(const QString& nome);
    // Profile rights are full rights (S in every flag); modules the profile holds are skipped.
    int concedeAoPerfil(int perfil, const QStringList& modulos);
    // The profile's rights the user does not hold yet.
    int aplicaPerfil(int perfil, int usuario);
    std::vector<Perfil> perfis();
    std::vector<data::DireitoAcesso> direitosDoPerfil(int perfil);

    std::vector<data::DireitoAcesso> direitosDe(int usuario);

private:
    void exige(bool permitido, const QString& verbo) const;
    void exigeUsuario(int usuario, const QString& mensagem) const;

    fb::Attachment& fatura_;
    int operador_;
    data::DireitoAcesso direito_;
};

}  // namespace admin
