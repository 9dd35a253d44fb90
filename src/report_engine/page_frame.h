#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

#include "report_engine/report_layout.h"

namespace report_engine {

// What the page frame shows: the current company's registry fields, the logged-in user's
// name and the report options. Filled by the caller from the session, so the frame itself
// needs no database.
struct PageFrameInfo {
    QString razaoSocial;    // RAZAOSOCIAL
    QString endereco;       // ENDERECO
    QString cidade;         // CIDADE
    QString cnpj;           // CNPJ
    QString telefone;       // TELEFONE
    QString email;          // EMAIL
    QByteArray logo;        // LOGO (BMP, JPEG or PNG bytes)
    QString corRelatorio;   // CORRELATORIO, a stored Windows colour number
    QString corRelatorio1;  // CORRELATORIO1, the stripe colour
    QString userName;       // A_NOME of the logged-in user
    bool cabecalhoSimples = false;  // module parameter CabecalhoSimples = "S"
    QString webAddress;     // the maker's web address shown in the footer
};

QColor reportColour(const PageFrameInfo& info);  // CORRELATORIO
QColor stripeColour(const PageFrameInfo& info);  // CORRELATORIO1

// Puts the system's page frame on a layout: the company page header with the logo and the
// layout's title (or, with the simple header, a title band with the company name, CNPJ and
// title), the page footer with time, date, maker, user, page number and the layout's name,
// and the company colour on the column header, the footer and the page-number label.
// `headerChildren` hang under whichever header is in use. Call it after the column header
// is in place.
void applyPageFrame(ReportLayout& layout, const PageFrameInfo& info, std::vector<Band> headerChildren = {});

inline const QString kMakerLabel = QStringLiteral("Orvex");

}  // namespace report_engine
