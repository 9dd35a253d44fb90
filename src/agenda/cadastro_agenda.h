#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "data/session/registro.h"

namespace fb { class Attachment; }

namespace agenda {

inline const QString kProfissionalNaoCadastrado = QStringLiteral("Profissional não cadastrado");
inline const QString kEquipamentoNaoCadastrado = QStringLiteral("Equipamento não cadastrado");
inline const QString kTarefaSemRegistro = QStringLiteral("Grave a tarefa antes de incluir as suas linhas.");

// The three kinds of lines a task carries.
enum class Detalhe { Tecnico, Anotacao, Equipamento };
// AGENDATECNICO, AGENDAHISTORIA, AGENDAPATRIM.
QString tabelaDoDetalhe(Detalhe d);

// A new task: PRIORIDADE 1 ("Normal"), STATUS 0 ("Aberto"), AVALIACAO "-1" (none chosen),
// DATA today and HORA now.
data::Registro novaTarefa(const QDateTime& agora);

// A technician's or a piece of equipment's name by the code typed in a grid. The text is read
// as a whole number; anything else (empty, letters, "1 or 1=1") is not found, never SQL.
std::optional<QString> nomeTecnico(fb::Attachment& patrim, const QString& codigo);
std::optional<QString> nomeEquipamento(fb::Attachment& patrim, const QString& codigo);

// The active technicians by name, and the equipment register by name: (code, name).
std::vector<std::pair<int, QString>> tecnicosAtivos(fb::Attachment& patrim);
std::vector<std::pair<int, QString>> equipamentos(fb::Attachment& patrim);

// The lines of a task, each committed at once. A new line takes the task's key, its DATA and
// HORA, USER1 and DATA1; a new technician line STATUS "Ativo". A change stamps USER2 and DATA2.
// A technician or equipment code that the register does not know refuses the line
// (data::RegraViolada with kProfissionalNaoCadastrado / kEquipamentoNaoCadastrado).
class LinhasDaTarefa {
public:
    LinhasDaTarefa(fb::Attachment& patrim, int usuario);

    std::vector<data::Registro> linhas(Detalhe d, int agenda);
    data::Registro inclui(Detalhe d, int agenda, data::Registro campos);
    data::Registro altera(Detalhe d, qint64 indice, data::Registro campos);
    void exclui(Detalhe d, qint64 indice);

    // "Copiar": a new task with the fields of `agenda` (not its lines), stamped as new;
    // answers its key.
    int copiaTarefa(int agenda);

private:
    void confereCodigo(Detalhe d, const data::Registro& campos);

    fb::Attachment& patrim_;
    int usuario_;
};

}  // namespace agenda
