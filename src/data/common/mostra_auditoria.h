#pragma once

#include <QString>
#include <functional>

namespace fb { class Attachment; }

// The authorship message of a record ("Auditoria - F12"): who created and who last changed
// it, with their departments, dates, workstation IPs and program versions.
namespace data {

struct DadosAuditoria {
    QString criador;        // creator's user code (USER1), as text
    QString editor;         // last editor's user code (USER2)
    QString dataInclusao;   // creation date, as shown
    QString versaoEdicao;
    QString ipEdicao;
    QString versaoInclusao;
    QString ipInclusao;
    QString dataEdicao;
};

struct UsuarioAuditoria {
    QString nome;
    QString departamento;
};

struct MensagemAuditoria {
    enum class Tipo { Informacao, SemDados };
    Tipo tipo = Tipo::Informacao;
    QString texto;
};

inline const QString kSemDadosAuditoria = QStringLiteral("Sem dados da auditoria do Registro!");
inline const QString kNenhumaInformacaoAutoria =
    QStringLiteral("Nenhuma Informação Disponível sobre autoria da informação");

// The text of the message, with a function that names a user code (name and department).
MensagemAuditoria TextoAuditoria(const DadosAuditoria& dados,
                                 const std::function<UsuarioAuditoria(const QString& codigo)>& usuario);

// The same, naming the users from USUARIOS and DEPTO on the main database.
MensagemAuditoria MostraAuditoria(fb::Attachment& fatura, const DadosAuditoria& dados);

}  // namespace data
