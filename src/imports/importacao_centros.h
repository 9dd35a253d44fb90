#pragma once

#include <QStringList>

namespace fb { class Attachment; }
namespace importacao { class TabelaCsv; }

namespace centros {

// Columns of a cost-centre file: NOME required, the others optional.
const QStringList& colunasDoArquivoCentros();

// Imports the cost centres of a file in one transaction; each row passes the checks of a
// new centre. A given CENTROCUSTO is kept (the generator moves past the largest). The first
// bad row throws RegraViolada "Linha N: reason" and nothing is written. Returns the count.
int importaCentros(fb::Attachment& contabil, const importacao::TabelaCsv& arquivo, int usuario);

}  // namespace centros
