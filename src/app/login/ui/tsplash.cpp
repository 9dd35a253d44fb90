/*
 * Builds the start-up splash as a frameless white widget with a vertical stack of labels. The
 * stack holds the product name in large bold navy, the version line from textoVersao, then the
 * legal notice, the maker and the contact lines. The widget sizes itself to its contents and
 * centres on the primary screen's available area.
 */
#include "app/login/ui/tsplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "contabil_version.h"

namespace {
// The version fields of the program (product, legal notice, maker and its contacts).
const QString kProduto = QStringLiteral("Sistema Contábil");
const QString kAvisoLegal = QStringLiteral("Todos os direitos reservados.");
const QString kEmpresa = QStringLiteral("Orvex");
const QString kEmail = QStringLiteral("suporte@example.com");
const QString kTelefone = QStringLiteral("(00) 0000-0000");
const QString kFax = QStringLiteral("(00) 0000-0000");
}  // namespace

TSplash::TSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TSplash"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    auto* produto = new QLabel(kProduto, this);
    produto->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: navy;"));
    layout->addWidget(produto);
    layout->addWidget(new QLabel(textoVersao(), this));
    // Phone and fax get their prefixes here; the other constants appear as they are.
    for (const QString& linha : {kAvisoLegal, kEmpresa, kEmail, QStringLiteral("Telefone: ") + kTelefone,
                                 QStringLiteral("Fax: ") + kFax})
        layout->addWidget(new QLabel(linha, this));
    // Auto-fill is needed for the white Window colour to paint the background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    adjustSize();
    // adjustSize must come first so that rect() has the final size when centring. With no primary
    // screen, the widget keeps its position.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

QString TSplash::textoVersao() const { return QStringLiteral("Versão: ") + QStringLiteral(CONTABIL_VERSION); }
