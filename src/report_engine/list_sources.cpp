/*
 * Each next() stays on index 0 at its first call, then steps one, and returns false once past the
 * end.
 */
#include "report_engine/list_sources.h"

namespace report_engine {

bool RecordListSource::next() {
    if (started_) ++index_;
    started_ = true;
    return index_ < records_->size();
}

bool RowListSource::next() {
    if (started_) ++row_;
    started_ = true;
    return row_ < rows_->size();
}

}  // namespace report_engine
