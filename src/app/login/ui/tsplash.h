#pragma once

#include <QWidget>

// The window shown while the program starts: borderless and centred, with the program's
// version and the maker's data.
class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);
    QString textoVersao() const;
};
