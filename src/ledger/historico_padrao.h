#pragma once

#include <QString>
#include <QStringList>

// Standard histories (HISTORICO): numbered texts the posting window copies into a posting.
namespace ledger::historico {

inline const QString kTabela = QStringLiteral("HISTORICO");
inline const QString kChave = QStringLiteral("HISTORICO");
inline const QString kGerador = QStringLiteral("GEN_HISTORICO");
inline const QString kTexto = QStringLiteral("NOME");

inline const QString kSemDescricao = QStringLiteral("Informe a Descrição do Historico");

// Why a history cannot be saved with this text ("" when it can): a blank text is no history.
QString ConfereTexto(const QString& texto);

// The text the window shows and keeps: histories saved as rich text by older versions
// appear as their plain text, lines kept.
QString TextoExibido(const QString& armazenado);

}  // namespace ledger::historico
