/*
 * Runs a report's SQL text as one read-only SELECT and hands out its rows one at a time. The
 * constructor refuses rejected statements, binds each named parameter from the caller's map or,
 * for filter parameters, to null, and opens a read-only transaction. proxima opens the result on
 * its first call and then fetches rows, committing when they run out or rolling back when
 * cancelled. Cancelling goes through the attachment's cancelOperation, either directly from
 * cancela or from a watcher thread in vigiado while a blocking call runs.
 */
#include "sqlreports/consulta_relatorio.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "data/fb/attachment.h"
#include "data/fb/named_params.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "sqlreports/parametros_dinamicos.h"
#include "sqlreports/verificacao_sql.h"

namespace sqlreports {

// Keeps distinct names in order of first appearance and drops unnamed "?" entries (empty names).
// For example, "A=:X OR B=:X AND C=:Y" gives [X, Y].
QStringList parametrosDaInstrucao(const QString& sql) {
    QStringList nomes;
    for (const QString& n : fb::parseNamedParameters(sql).names)
        if (!n.isEmpty() && !nomes.contains(n)) nomes << n;
    return nomes;
}

ConsultaRelatorio::ConsultaRelatorio(fb::Attachment& banco, const QString& sql, const QVariantMap& parametros)
    : banco_(banco) {
    QString texto = sql.trimmed();
    if (auto recusa = recusaInstrucao(texto)) throw data::RegraViolada(*recusa);
    // The server takes one statement without the ";" that may close it.
    while (texto.endsWith(u';')) texto = texto.chopped(1).trimmed();
    if (fb::parseNamedParameters(texto).names.contains(QString()))
        throw data::RegraViolada(QStringLiteral("Use parâmetros com nome (:NOME) na instrução do relatório, não \"?\"."));
    QVariantMap porNome;
    // Keys are uppercased, as are the filter names below, so the lookups against the statement's
    // names ignore the caller's case.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) porNome.insert(it.key().toUpper(), it.value());
    QStringList doFiltro;
    for (const QString& n : parametrosDoFiltro()) doFiltro << n.toUpper();

    tx_ = std::make_unique<fb::Transaction>(banco_, fb::Transaction::Mode::ReadOnly);
    st_ = std::make_unique<fb::Statement>(banco_, *tx_, texto);
    if (!st_->isSelect())
        throw data::RegraViolada(QStringLiteral("O relatório só pode consultar dados: a instrução deve ser um SELECT."));
    // A parameter the caller gave nothing for is bound to null only if the filter declares it; any
    // other missing one stops construction.
    for (const QString& nome : parametrosDaInstrucao(texto)) {
        if (porNome.contains(nome)) st_->bind(nome, porNome.value(nome));
        else if (doFiltro.contains(nome)) st_->bind(nome, QVariant());
        else throw data::RegraViolada(QStringLiteral("Informe o valor do parâmetro :%1 do relatório.").arg(nome));
    }
}

ConsultaRelatorio::~ConsultaRelatorio() {
    // The result set and statement are released before the transaction, the reverse of creation
    // order.
    rs_.reset();
    st_.reset();
    if (tx_) tx_->rollback();
}

void ConsultaRelatorio::cancela() noexcept { banco_.cancelOperation(); }

// Runs `f` while a watcher cancels the statement as soon as `cancelado` is set.
template <typename F>
auto ConsultaRelatorio::vigiado(const std::atomic_bool* cancelado, F&& f) -> decltype(f()) {
    // With no flag there is nothing to watch, so f runs without a second thread.
    if (!cancelado) return f();
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::thread vigia([&] {
        std::unique_lock<std::mutex> trava(m);
        while (!fim) {
            // Once the flag is set, cancelOperation is repeated every 200 ms until f returns;
            // otherwise the flag is polled every 25 ms.
            if (cancelado->load()) {
                banco_.cancelOperation();
                cv.wait_for(trava, std::chrono::milliseconds(200));
                continue;
            }
            cv.wait_for(trava, std::chrono::milliseconds(25));
        }
    });
    // Setting fim under the mutex and notifying wakes the watcher at once. The join runs on both
    // the return and the throw paths, so the thread never outlives the locals it captures.
    auto termina = [&] {
        {
            std::lock_guard<std::mutex> trava(m);
            fim = true;
        }
        cv.notify_all();
        vigia.join();
    };
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            termina();
        } else {
            auto r = f();
            termina();
            return r;
        }
    } catch (...) {
        termina();
        throw;
    }
}

void ConsultaRelatorio::abre(const std::atomic_bool* cancelado) {
    // A repeat call, or a call after the rows have ended, does nothing.
    if (rs_ || terminou_) return;
    rs_ = std::make_unique<fb::ResultSet>(vigiado(cancelado, [&] { return st_->executeQuery(); }));
    campos_ = rs_->columnNames();
}

std::optional<QVariantList> ConsultaRelatorio::proxima(const std::atomic_bool* cancelado) {
    if (terminou_) return std::nullopt;
    if (!rs_) abre(cancelado);
    // The first fetch may be where the server does the work (a sort, a grouping): it can be
    // cancelled like the opening. Later fetches stop at the next row once asked to.
    if (cancelado && cancelado->load() && buscouPrimeira_) {
        terminou_ = true;
        rs_.reset();
        tx_->rollback();
        return std::nullopt;
    }
    const bool ha = buscouPrimeira_ ? rs_->next() : vigiado(cancelado, [&] { return rs_->next(); });
    buscouPrimeira_ = true;
    if (!ha) {
        terminou_ = true;
        rs_.reset();
        // Running out of rows ends the transaction with a commit.
        tx_->commit();
        return std::nullopt;
    }
    QVariantList valores;
    valores.reserve(campos_.size());
    for (int i = 0; i < campos_.size(); ++i) valores << rs_->value(i);
    return valores;
}

}  // namespace sqlreports
