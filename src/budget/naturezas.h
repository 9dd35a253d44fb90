#pragma once

#include <QString>
#include <vector>

namespace fb { class Attachment; class Transaction; }

namespace budget {

// A nature of operation of the finance module (CUSTOS): the rows of the budget.
struct NaturezaOperacao {
    int custos = 0;
    QString contas;      // dotted code, levels of 1, 3, 5 and 8 characters
    QString nome;        // A_NOME
    QString tipoCusto;   // TIPOCUSTO
    QString contabilx;   // the nature's accounting code
    bool resumo = false; // LISTAR = "S": a summary nature
};

// A finance department: the columns of the planning.
struct Departamento {
    int depto = 0;
    QString nome;
};

// The natures with a number above 0, by CONTAS; the departments from 0 up, by DEPTO.
std::vector<NaturezaOperacao> leNaturezas(fb::Attachment& financeiro, fb::Transaction& tx);
std::vector<Departamento> leDepartamentos(fb::Attachment& financeiro, fb::Transaction& tx);

}  // namespace budget
