#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "data/money/money.h"
#include "report_engine/page_frame.h"
#include "report_engine/report.h"

// A ledger-like report for the engine's tests: `accounts` accounts of `linesPerAccount`
// posting lines each, grouped by account with debit and credit totals, in the page frame.
struct SampleReport {
    int accounts = 3;
    int linesPerAccount = 40;
    int startPage = 42;
    bool simpleHeader = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    static QString history(int account, int line);
    static money::Money debit(int account, int line);   // zero on even lines
    static money::Money credit(int account, int line);  // zero on odd lines
    static QString accountCode(int account);
    money::Money accountDebit(int account) const;
    money::Money accountCredit(int account) const;

    report_engine::PageFrameInfo frame() const;
    report_engine::Report build() const;

    // The rows, shared by every run of the built report.
    std::shared_ptr<std::vector<QVariantList>> rows() const;
    static QStringList fields();
};

