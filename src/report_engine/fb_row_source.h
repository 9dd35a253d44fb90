#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/report_source.h"

namespace report_engine {

// The rows of one SELECT, fetched as the report pulls them, in a read-only transaction of
// its own. The columns named in `moneyColumns` arrive as Money (exact cents); the others as
// the data layer reads them.
class FbRowSource : public RowSource {
public:
    using Bindings = std::vector<std::pair<QString, QVariant>>;
    FbRowSource(fb::Attachment& attachment, const QString& sql, const Bindings& bindings = {},
                const QStringList& moneyColumns = {});
    bool next() override;
    QStringList fieldNames() const override { return names_; }
    QVariant value(int index) const override;

private:
    fb::Transaction transaction_;
    fb::Statement statement_;
    std::optional<fb::ResultSet> rows_;
    QStringList names_;
    std::vector<bool> money_;
};

}  // namespace report_engine
