#pragma once

#include <QStringList>

namespace fb { class Attachment; }

namespace imports {

class TabelaCsv;

// Columns of a cost-centre file: NOME required, the others optional.
const QStringList& colunasDoArquivoCentros();

// Imports the cost centres of a file in one transaction; each row passes the checks of a
// new centre. A given CENTROCUSTO is kept (the generator moves past the largest). The first
// bad row throws RegraViolada "Linha N: reason" and nothing is written. Returns the count.
int importaCentros(fb::Attachment& contabil, const TabelaCsv& arquivo, int usuario);

}  // namespace imports
