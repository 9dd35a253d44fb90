#pragma once

#include <QString>
#include <vector>

namespace fb { class Attachment; }

// The company's economic activities (CNES_EMPRESA, finance database): the main one and the
// secondary ones the tax files declare.
namespace admin {

struct Atividade {
    QString codigo;     // seven digits, typed "00.00-0-00"
    QString descricao;  // up to 60 characters
    QString tipo;       // "P" (Principal) or "S" (Secundária)
};

inline const QString kCodigoAtividadeInvalido = QStringLiteral("Informe o código da atividade com 7 dígitos");
inline const QString kSemDescricaoAtividade = QStringLiteral("Informe a descrição da atividade");
inline const QString kDescricaoAtividadeLonga = QStringLiteral("A descrição da atividade tem no máximo 60 caracteres");

// Normalises the activity as stored (code digits only, first letter of the type) and says why
// it cannot be saved ("" when it can).
QString ConfereAtividade(Atividade& atividade);

std::vector<Atividade> atividades(fb::Attachment& financeiro);  // in code order
// Writes commit at once; a refused rule throws RegraViolada, a repeated code the key's error.
void incluiAtividade(fb::Attachment& financeiro, Atividade atividade);
bool excluiAtividade(fb::Attachment& financeiro, const QString& codigo);

}  // namespace admin
