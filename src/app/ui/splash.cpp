/*
 * Paints the start-up splash by hand on a fixed 460 by 220 pixmap: a bold title line, then version
 * and maker lines joined by newlines into one block. It shows the splash at once and returns it.
 * The caller owns the returned pointer, and the splash is destroyed with it.
 */
#include "app/ui/splash.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>

#include "app/dados_fabricante.h"
#include "contabil_version.h"

namespace app {

std::unique_ptr<QSplashScreen> mostraSplash() {
    QPixmap fundo(460, 220);
    fundo.fill(QColor(0x00, 0x00, 0x80));
    QPainter p(&fundo);
    p.setPen(Qt::white);
    QFont titulo = p.font();
    titulo.setPointSize(titulo.pointSize() + 8);
    titulo.setBold(true);
    p.setFont(titulo);
    p.drawText(QRect(20, 15, 420, 40), Qt::AlignLeft, QStringLiteral("Sistema Contábil"));
    QFont texto = p.font();
    // The title font was enlarged by 8 points, so taking 8 back returns the maker lines to the
    // painter's starting size.
    texto.setPointSize(texto.pointSize() - 8);
    texto.setBold(false);
    p.setFont(texto);
    const QStringList linhas{QStringLiteral("Versão: ") + QStringLiteral(CONTABIL_VERSION), fabricante::kAvisoLegal,
                             fabricante::kEmpresa, fabricante::kEmail, QStringLiteral("Telefone: ") + fabricante::kTelefone,
                             QStringLiteral("Fax: ") + fabricante::kFax};
    p.drawText(QRect(20, 65, 420, 150), Qt::AlignLeft, linhas.join(u'\n'));
    // Painting is closed before the pixmap is copied into the splash screen, so the splash
    // receives the finished picture.
    p.end();
    auto splash = std::make_unique<QSplashScreen>(fundo);
    splash->show();
    // One pass of pending events lets the splash actually paint before the caller starts the slow
    // construction of the main window.
    QApplication::processEvents();
    return splash;
}

}  // namespace app
