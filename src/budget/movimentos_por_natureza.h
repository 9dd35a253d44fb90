#pragma once

#include <QDate>
#include <functional>

#include "data/money/money.h"

namespace fb { class Attachment; class Transaction; }

namespace budget {

// Which movements of the period count.
enum class MovimentosContados {
    Todos,                      // entries and exits ("Utilizado")
    SaidasSemTransferencia,     // exits that are not bank transfers ("Executado")
};

// The movements' split by nature and department (MOVCUSTOS of the MOVIMEN dated in the
// period) summed by nature, department and whether the movement is an entry ("E"), each share
// rounded to cents. The two tables are read apart and joined here: a year holds a million
// shares, and the engine's join by the movement key costs several times the two reads.
void somaMovimentosPorNatureza(fb::Attachment& financeiro, fb::Transaction& tx, const QDate& de, const QDate& ate,
                               MovimentosContados quais,
                               const std::function<void(int custos, int depto, bool entrada, money::Money valor)>& soma);

}  // namespace budget
