#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <atomic>
#include <memory>
#include <optional>

namespace fb { class Attachment; class Transaction; class Statement; class ResultSet; }

namespace sqlreports {

// Runs a saved report's statement, the one way the program runs a user's SQL: the statement
// must pass recusaInstrucao and be a SELECT for the server too; it runs in a read-only
// transaction of its own; its ":NAME" parameters are bound from `parametros` (names compared
// without regard to case), the dynamic filter's names left without a value are NULL, and
// any other name without a value is refused. Rows are fetched one at a time, never all at
// once. A refusal is data::RegraViolada; a database error is fb::FbError.
class ConsultaRelatorio {
public:
    ConsultaRelatorio(fb::Attachment& banco, const QString& sql, const QVariantMap& parametros = {});
    ~ConsultaRelatorio();
    ConsultaRelatorio(const ConsultaRelatorio&) = delete;
    ConsultaRelatorio& operator=(const ConsultaRelatorio&) = delete;

    // Opens the cursor. While it waits for the server, setting `cancelado` (from any thread)
    // cancels the statement; the call then ends with the database's cancel error.
    void abre(const std::atomic_bool* cancelado = nullptr);
    QStringList campos() const { return campos_; }
    // The next row's values, in column order; nullopt after the last (the transaction then ends).
    std::optional<QVariantList> proxima(const std::atomic_bool* cancelado = nullptr);
    bool terminou() const { return terminou_; }
    // Asks the server to stop the statement now running (any thread).
    void cancela() noexcept;

private:
    template <typename F> auto vigiado(const std::atomic_bool* cancelado, F&& f) -> decltype(f());

    fb::Attachment& banco_;
    std::unique_ptr<fb::Transaction> tx_;
    std::unique_ptr<fb::Statement> st_;
    std::unique_ptr<fb::ResultSet> rs_;
    QStringList campos_;
    bool terminou_ = false;
    bool buscouPrimeira_ = false;
};

// The parameter names (upper case) a statement binds.
QStringList parametrosDaInstrucao(const QString& sql);

// The error code of a cancelled statement.
inline constexpr long kOperacaoCancelada = 335544794;

}  // namespace sqlreports
