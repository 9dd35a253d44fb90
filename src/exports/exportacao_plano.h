#pragma once

#include <QString>

#include "exports/exportacao_lancamentos.h"

namespace fb { class Attachment; }

namespace exports {

// The chart's file name.
inline const QString kArquivoPlano = QStringLiteral("PLANO.TXT");

// The code with a dot between the levels of 1, 1, 1, 2 and 3 digits, only the digits there
// are ("31101001" → "3.1.1.01.001", "311" → "3.1.1", "3110" → "3.1.1.0"); digits past the
// last level stay with it.
QString codigoComPontos(const QString& contas);

// "REDUZIDO","T|A","code with dots","NAME": "T" for a code of 1, 2, 3 or 5 digits (a title),
// "A" for any other length; a double quote in the name is doubled and a line break becomes a
// space.
QString linhaPlano(int codigoContabil, const QString& contas, const QString& nome);

// Every account by code, streamed to `caminho` (created with its folder, put in place only
// when complete). FalhaExportacao when the file cannot be written.
ResultadoExportacao exportaPlano(fb::Attachment& contabil, const QString& caminho, const Progresso& progresso = {});

}  // namespace exports
