#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace agenda {

// A stored code and the text the agenda shows for it.
struct CodigoTexto {
    int codigo = 0;
    QString texto;
};

inline constexpr int kConcluido = 100;
inline constexpr int kPrioridadeNormal = 1;
inline constexpr int kAberto = 0;

// STATUS of a task: 0 "Aberto" … 100 "Concluído".
const std::vector<CodigoTexto>& situacoes();
// PRIORIDADE: 0 "Baixa" … 3 "Urgente".
const std::vector<CodigoTexto>& prioridades();
// The text of a code; empty for a code the table does not know.
QString textoSituacao(int status);
QString textoPrioridade(int prioridade);
// AVALIACAO "0" … "5" by position ("Não avaliado" … "Excelente").
const QStringList& avaliacoes();
// TIPO of a task and of an equipment line.
const QStringList& tiposManutencao();
// AgendaTecnico.CATEGORIA and STATUS, AgendaHistoria.STATUS.
const QStringList& categoriasTecnico();
const QStringList& situacoesTecnico();
const QStringList& situacoesAnotacao();

}  // namespace agenda
