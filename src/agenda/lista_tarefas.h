#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

namespace agenda {

// What the diary lists: the tasks whose date lies between `de` and `ate` (both days whole),
// optionally of one responsible technician, touching one piece of equipment, in some
// situations and some priorities. An empty set of situations or priorities applies no
// condition on them.
struct FiltroAgenda {
    QDate de, ate;
    std::optional<int> responsavel;
    std::optional<int> equipamento;
    QList<int> situacoes;
    QList<int> prioridades;
};

// One listed task with its derived fields.
struct TarefaListada {
    int indice = 0;
    QDate data;
    std::optional<QTime> hora;
    QString descricao, tipo;
    std::optional<QDate> dataFim;
    std::optional<QTime> horaFim;
    std::optional<int> responsavel;
    QString nomeResponsavel;  // TECNICO.NOME of the responsible technician
    int prioridade = 0;
    int status = 0;
    QString avaliacao;
    QString conclusao;
    QString patrimonio;  // PATRIMONIO: the names of the task's equipment, joined by ", "

    QString situacao() const;     // SITUACAO: the text of STATUS
    QString prioritexto() const;  // PRIORITEXTO: the text of PRIORIDADE
};

// The tasks of the filter, by priority number (so "Baixa" before "Urgente") and then INDICE.
// Every value is bound; the IN lists take one placeholder per code.
std::vector<TarefaListada> listaTarefas(fb::Attachment& patrim, const FiltroAgenda& filtro);

// The CSV of the listing (agenda listar): the fields of the database and the derived ones.
QStringList colunasCsvAgenda();
QStringList linhaCsvAgenda(const TarefaListada& t);

}  // namespace agenda
