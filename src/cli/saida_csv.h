#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cli {

// A CSV listing (';'-separated UTF-8, header naming the database fields) written to `arquivo`
// once complete, or to the standard output without one. Text cells go through the report
// engine's quoting and formula neutralising.
void escreveCsv(const std::optional<QString>& arquivo, const QStringList& cabecalho,
                const std::vector<QStringList>& linhas);

}  // namespace cli
