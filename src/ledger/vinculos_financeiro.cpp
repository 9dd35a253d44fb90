/*
 * Rewrites the LANCACONTABIL link of the finance rows that point at one accounting posting,
 * clearing it (libera) or moving it to a replacement posting (reaponta); both go through religa,
 * which picks the rows from the kind of origin mark. Each rewrite runs in its own transaction on
 * fin_ and commits only after all of its updates. A database error is caught and turned into the
 * message to show, so callers get either nothing or a text. marcaNaoExportar sets a separate flag
 * on a title in the same way.
 */
#include "ledger/vinculos_financeiro.h"

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

std::optional<QString> VinculosFinanceiro::libera(int numero, const MarcaOrigem& marca, bool encerramento) {
    // A null QVariant is bound as SQL NULL, which clears the link.
    return religa(numero, marca, encerramento, QVariant());
}

std::optional<QString> VinculosFinanceiro::reaponta(int antigo, int novo, const MarcaOrigem& marca, bool encerramento) {
    return religa(antigo, marca, encerramento, QVariant(novo));
}

std::optional<QString> VinculosFinanceiro::religa(int numero, const MarcaOrigem& marca, bool encerramento,
                                                  const QVariant& novo) {
    // A mark without a record number has nothing to relink: no change and no message.
    if (!marca.numero()) return std::nullopt;
    const qint64 registro = *marca.numero();
    try {
        // A movement mark on a closing posting matches no branch, so nothing changes and the
        // result is empty; the same holds for any other mark type.
        if (marca.tipo() == MarcaOrigem::Tipo::Movimento && !encerramento) {
            religaMovimento(numero, registro, novo);
        } else if (marca.tipo() == MarcaOrigem::Tipo::Titulo) {
            religaTitulo(numero, registro, novo);
        } else if (marca.tipo() == MarcaOrigem::Tipo::Baixa) {
            religaBaixa(numero, registro, novo);
        }
    } catch (const fb::FbError&) {
        // Movement marks name the bank movement, every other type the payables/receivables module.
        const QString origem = marca.tipo() == MarcaOrigem::Tipo::Movimento
                                   ? QStringLiteral("Sistema financeiro - Movimento bancário")
                                   : QStringLiteral("Sistema financeiro - Contas pagar / receber");
        // The \r splits the two lines. Example: record 512 gives "Não foi possivel liberar o
        // lançamento 512\r" followed by the origin; the wording is the same for reaponta.
        return QStringLiteral("Não foi possivel liberar o lançamento %1\r").arg(registro) + origem;
    }
    return std::nullopt;
}

void VinculosFinanceiro::religaMovimento(int numero, qint64 movimento, const QVariant& novo) {
    fb::Transaction tx(fin_);
    {
        // The partner is read before any update: once the movement's own row is relinked, its
        // LANCACONTABIL no longer equals numero and this select would find nothing.
        fb::Statement par(fin_, tx,
                          QStringLiteral("SELECT TRANSFBANCARIA FROM MOVIMEN WHERE NUMERO = :M AND LANCACONTABIL = :L"));
        auto rs = par.bind("M", movimento).bind("L", numero).executeQuery();
        std::optional<qint64> outroLado;
        // No row leaves outroLado empty; a TRANSFBANCARIA of 0 means the movement is not a
        // transfer.
        if (rs.next()) outroLado = rs.getInt64(0);
        // Closed before the updates run in the same transaction.
        rs.close();
        fb::Statement liga(fin_, tx,
                           QStringLiteral("UPDATE MOVIMEN SET LANCACONTABIL = :NOVO WHERE NUMERO = :M AND LANCACONTABIL = :L"));
        // The partner is updated only when its own link still points at numero; the same statement
        // is then rebound for the movement itself.
        if (outroLado && *outroLado != 0) liga.bind("NOVO", novo).bind("M", *outroLado).bind("L", numero).execute();
        liga.bind("NOVO", novo).bind("M", movimento).bind("L", numero).execute();
    }
    // Commit follows the block, so every statement is destroyed before the transaction commits.
    tx.commit();
}

void VinculosFinanceiro::religaTitulo(int numero, qint64 titulo, const QVariant& novo) {
    fb::Transaction tx(fin_);
    {
        // The title header and all its parcels share NUMEROCPR; the L filter leaves parcels linked
        // to their own write-off postings untouched.
        fb::Statement cpr1(fin_, tx,
                           QStringLiteral("UPDATE CPR1 SET LANCACONTABIL = :NOVO WHERE NUMEROCPR = :T AND LANCACONTABIL = :L"));
        cpr1.bind("NOVO", novo).bind("T", titulo).bind("L", numero).execute();
        fb::Statement cpr2(fin_, tx,
                           QStringLiteral("UPDATE CPR2 SET LANCACONTABIL = :NOVO WHERE NUMEROCPR = :T AND LANCACONTABIL = :L"));
        cpr2.bind("NOVO", novo).bind("T", titulo).bind("L", numero).execute();
    }
    tx.commit();
}

void VinculosFinanceiro::religaBaixa(int numero, qint64 parcela, const QVariant& novo) {
    fb::Transaction tx(fin_);
    {
        // A write-off is keyed by the parcel's own NUMERO, not by the title, so only that parcel
        // changes.
        fb::Statement cpr2(fin_, tx,
                           QStringLiteral("UPDATE CPR2 SET LANCACONTABIL = :NOVO WHERE NUMERO = :P AND LANCACONTABIL = :L"));
        cpr2.bind("NOVO", novo).bind("P", parcela).bind("L", numero).execute();
    }
    tx.commit();
}

// No link filter here, and a title that does not exist updates no row yet still returns no
// message.
std::optional<QString> VinculosFinanceiro::marcaNaoExportar(qint64 numeroCpr) {
    try {
        fb::Transaction tx(fin_);
        {
            fb::Statement st(fin_, tx, QStringLiteral("UPDATE CPR1 SET NAOEXPORTAR = 'S' WHERE NUMEROCPR = :T"));
            st.bind("T", numeroCpr).execute();
        }
        tx.commit();
    } catch (const fb::FbError& e) {
        return QStringLiteral("Não foi possivel marcar o título %1 para não ser importado de novo.\r").arg(numeroCpr) +
               e.message();
    }
    return std::nullopt;
}

}  // namespace ledger
