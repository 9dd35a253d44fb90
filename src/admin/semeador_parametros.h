#pragma once

#include <QString>
#include <QTime>
#include <vector>

#include "admin/lista_parametros.h"

namespace fb { class Attachment; }

namespace admin {

// A parameter row changed or deleted by a user without the company window's edit right.
inline const QString kSemDireitoEditar = QStringLiteral("Usuário não tem acesso para editar.");
inline const QString kSemDireitoExcluir = QStringLiteral("Usuário não tem acesso para excluir.");

// Who seeds: the user's code, whether the user may edit the company's parameters, and the
// workstation address and program version stamped on the rows.
struct QuemSemeia {
    int usuario = 0;
    bool podeEditar = false;
    QString ip;
    QString versao;
};

struct ResultadoSemeadura {
    int criados = 0;      // rows created or retired
    QTime inicio;
    QTime fim;
    bool concluida = false;
    QString mensagem;     // the success message, or the warning that stopped the seeding
};

// "Recuperar Parametros": creates the missing rows of a module's parameter list in
// EMPRESACONFIG, retires those whose default is kRetirar, corrects descriptions and groups,
// and fills NULL values with the default. A value that is set is never overwritten. Every
// row is committed as soon as it is written, so an interrupted run can simply run again.
class SemeadorParametros {
public:
    SemeadorParametros(fb::Attachment& fatura, const QString& sistema, QuemSemeia quem);

    // One parameter; true when a row was created or retired. Throws RegraViolada when a
    // correction or a retirement needs the edit right the user lacks.
    bool IncParametro(const QString& descricao, const QString& nome, const QString& grupo, const QString& padrao);

    // The common list, then the accounting list (with the company's UF for ufcontador).
    ResultadoSemeadura recupera(const QString& ufDaEmpresa);
    ResultadoSemeadura recupera(const std::vector<std::vector<ParametroPadrao>>& listas);

private:
    void exigeDireito(const QString& aviso) const;

    fb::Attachment& fatura_;
    QString sistema_;
    QuemSemeia quem_;
};

}  // namespace admin
