#pragma once

#include <QString>
#include <QStringList>

// The order of a grid re-sorted by clicking its titles: each click sorts by the clicked column
// and reverses the direction (ascending becomes descending, anything else ascending).
namespace costs {

struct OrdemGrade {
    QString coluna;
    bool ascendente = true;
};

OrdemGrade alternaOrdem(const OrdemGrade& atual, const QString& coluna);

// "ORDER BY <column> ASC|DESC" for a column of `permitidas` (a grid's own columns); any other
// name keeps `padrao`. No typed text reaches the statement.
QString clausulaOrdem(const OrdemGrade& ordem, const QStringList& permitidas, const QString& padrao);

}  // namespace costs
