#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fb { class Attachment; }

namespace app {

// A saved SQL report offered under "&Relatório Dinâmico".
struct RelatorioDinamico {
    QString nome;        // the report's name, trimmed, as the SQL window locates it
    QString legenda;     // menu caption ("&" doubled so it is shown, not taken as accelerator)
    QString nomeObjeto;  // "Opcao28" + running number from 0
};

// One item per report whose trimmed name is not empty, in the order given.
std::vector<RelatorioDinamico> itensRelatoriosDinamicos(const QStringList& nomes);

// The names of the saved SQL reports, in name order, from RELATORIOS on the main database.
QStringList leNomesRelatorios(fb::Attachment& fatura);

}  // namespace app
