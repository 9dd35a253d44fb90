#include "report_engine/fb_row_source.h"

namespace report {

FbRowSource::FbRowSource(fb::Attachment& attachment, const QString& sql, const Bindings& bindings)
    : transaction_(attachment, fb::Transaction::Mode::ReadOnly), statement_(attachment, transaction_, sql) {
    for (const auto& [name, value] : bindings) statement_.bind(name, value);
    rows_.emplace(statement_.executeQuery());
    names_ = rows_->columnNames();
}

bool FbRowSource::next() { return rows_->next(); }

QVariant FbRowSource::value(int index) const {
    QVariant v = rows_->value(index);
    if (v.typeId() == QMetaType::Double)
        if (auto money = rows_->getMoney(index)) return QVariant::fromValue(*money);
    return v;
}

}  // namespace report
