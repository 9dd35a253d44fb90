/*
 * Turns saved report names into menu entries. leNomesRelatorios reads the names in one
 * transaction, and itensRelatoriosDinamicos trims them, drops blanks and builds each caption and
 * object name.
 */
#include "app/relatorios_dinamicos.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace app {

std::vector<RelatorioDinamico> itensRelatoriosDinamicos(const QStringList& nomes) {
    std::vector<RelatorioDinamico> itens;
    for (const QString& bruto : nomes) {
        const QString nome = bruto.trimmed();
        if (nome.isEmpty()) continue;
        QString legenda = nome;
        legenda.replace(u'&', QStringLiteral("&&"));
        // The number counts kept items, so blanks leave no gap: ["A", " ", "B"] gives Opcao280 and
        // Opcao281.
        itens.push_back({nome, legenda, QStringLiteral("Opcao28") + QString::number(itens.size())});
    }
    return itens;
}

QStringList leNomesRelatorios(fb::Attachment& fatura) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT RELATORIO FROM RELATORIOS ORDER BY Relatorio ASC"));
    auto rs = st.executeQuery();
    QStringList nomes;
    while (rs.next()) nomes << rs.text(0);
    tx.commit();
    return nomes;
}

}  // namespace app
