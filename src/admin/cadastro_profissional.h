#pragma once

#include <QString>

namespace fb { class Attachment; }

namespace admin {

inline const QString kProfissionalJaExiste =
    QStringLiteral("Já existe ficha de profissional pare este Usuário.\nImpossível Registrar novamente.");
inline const QString kSemGrupoProfissional =
    QStringLiteral("Impossível Registrar. Não existe nenhum grupo profissional cadastrado");
inline const QString kSemCadastroClinico =
    QStringLiteral("Este banco de dados não tem o cadastro de profissionais do sistema clínico (tabelas MEDICOS e GRUPOMED).");

// The council a professional registers with, by the user's function: "COREN" for nursing
// ("TECNICO DE ENFERMAGEM" or starting with "ENF"), "CREFITO" for physiotherapy ("FIS…"), else
// "CRM".
QString tipoConselho(const QString& funcao);

// "Gerar Cadastro Profissional": a MEDICOS row of the clinical suite made from the user's row
// (first professional group, CPF, council, name, address, telephones, registration number,
// birth date and sex; only the columns the peer table has), linked back through
// USUARIOS.MEDICO, in one transaction. Refused (data::RegraViolada) when the user's CPF
// already has a record, when there is no group, or when the database has no clinical tables.
// Answers the new A_MEDICOS.
int geraCadastroProfissional(fb::Attachment& fatura, int usuario);

// "Profissional nº N, registrado com sucesso" and the request to complete the record.
QString mensagemProfissionalRegistrado(int codigo);

}  // namespace admin
