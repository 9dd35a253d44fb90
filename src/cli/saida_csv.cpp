/*
 * Builds the whole CSV text in memory, then either writes it to standard output or replaces the
 * named file with it.
 */
#include "cli/saida_csv.h"

#include <QSaveFile>
#include <cstdio>

#include "cli/cli_contexto.h"
#include "report_engine/csv_sink.h"

namespace cli {

void escreveCsv(const std::optional<QString>& arquivo, const QStringList& cabecalho,
                const std::vector<QStringList>& linhas) {
    // The header goes out as given; only the data cells pass through csvTextCell.
    QByteArray texto = cabecalho.join(u';').toUtf8() + '\n';
    for (const QStringList& linha : linhas) {
        QStringList celulas;
        for (const QString& c : linha) celulas << report_engine::csvTextCell(c);
        texto += celulas.join(u';').toUtf8() + '\n';
    }
    if (!arquivo) {
        std::fwrite(texto.constData(), 1, static_cast<size_t>(texto.size()), stdout);
        return;
    }
    // QSaveFile leaves any earlier file untouched unless every byte was written and commit
    // succeeded.
    QSaveFile f(*arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw Falha(QStringLiteral("Não foi possível gravar o arquivo: %1").arg(*arquivo));
    std::printf("%s\n", arquivo->toUtf8().constData());
}

}  // namespace cli
