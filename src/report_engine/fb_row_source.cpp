/*
 * Runs one SELECT in a read-only transaction of its own and hands its rows to the report one at a
 * time.
 */
#include "report_engine/fb_row_source.h"

namespace report_engine {

// transaction_ is declared before statement_, so it already exists when the statement takes it.
FbRowSource::FbRowSource(fb::Attachment& attachment, const QString& sql, const Bindings& bindings,
                         const QStringList& moneyColumns)
    : transaction_(attachment, fb::Transaction::Mode::ReadOnly), statement_(attachment, transaction_, sql) {
    for (const auto& [name, value] : bindings) statement_.bind(name, value);
    rows_.emplace(statement_.executeQuery());
    names_ = rows_->columnNames();
    // money_ runs parallel to names_, with a case-insensitive match against moneyColumns.
    for (const QString& name : names_) money_.push_back(moneyColumns.contains(name, Qt::CaseInsensitive));
}

bool FbRowSource::next() { return rows_->next(); }

QVariant FbRowSource::value(int index) const {
    if (money_[static_cast<std::size_t>(index)]) {
        auto money = rows_->getMoney(index);
        // A money column that yields no Money gives an invalid QVariant.
        return money ? QVariant::fromValue(*money) : QVariant();
    }
    return rows_->value(index);
}

}  // namespace report_engine
