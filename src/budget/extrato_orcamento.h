#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "data/money/money.h"
#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace budget {

// One movement of a budget item (view VW_ORCAMENTO_EXTRATO).
struct MovimentoOrcamento {
    QDate data;
    money::Money valor, saldo;  // the movement and the item's balance after it
    int indice = 0;
    QString tipo;
};

// The movements of one item in the period, with the balance it had before the first of them
// ("Anterior:" = SALDO − VALOR of the first movement).
struct ItemExtrato {
    QString conta, descricao;
    money::Money anterior;
    std::vector<MovimentoOrcamento> movimentos;
};

// "Extrato Orçamento" of a period: the items with a movement in it, by code, their movements by
// date.
std::vector<ItemExtrato> montaExtratoOrcamento(fb::Attachment& financeiro, const QDate& de, const QDate& ate);

// The report (form RazaoOrcamento): a group per item with "Conta:", the code, the name and
// "Anterior:"; "Data", "Saldo", "Valor", "Ord.", "Tipo" per movement. CSV
// CONTA;DESCRICAO;DATA;VALOR;SALDO;INDICE;TIPO.
report_engine::Report relatorioExtratoOrcamento(const std::vector<ItemExtrato>& itens, const QDate& de, const QDate& ate,
                                                const report_engine::PageFrameInfo& quadro);

}  // namespace budget
