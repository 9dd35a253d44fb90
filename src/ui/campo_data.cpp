/*
 * Creates a named date editor starting on today's date, shown as day/month/year with a calendar
 * popup.
 */
#include "ui/campo_data.h"

#include <QDate>
#include <QDateEdit>

namespace ui {

QDateEdit* novoCampoData(const QString& nome, QWidget* pai) {
    auto* d = new QDateEdit(QDate::currentDate(), pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace ui
