#pragma once

#include <QDate>
#include <QStringList>

namespace fb { class Attachment; }
namespace data { class MascaraContabil; }

namespace imports {

class TabelaCsv;

// Columns of a chart file: CONTAS and NOME required, the others optional.
const QStringList& colunasDoArquivoPlano();

struct ResultadoImportacaoPlano {
    int incluidas = 0;
    QStringList avisos;  // "Linha N: ..." warnings that did not stop the import
};

// Imports the accounts of a chart file in one transaction: each row becomes a new account
// (the new-account defaults for what the file leaves empty) and passes the checks the window
// makes before a post, the referential code included. A given CODIGOCONTABIL is kept (the
// generator moves past the largest). The first bad row throws RegraViolada
// "Linha N: reason" and nothing is written.
ResultadoImportacaoPlano importaPlano(fb::Attachment& contabil, const TabelaCsv& arquivo,
                                      const data::MascaraContabil& mascara, int usuario,
                                      const QDate& hoje = QDate::currentDate());

}  // namespace imports
