/*
 * Builds the record toolbar from the window's triggers. Each action is created through novaAcao,
 * so it is owned by the window, keyed in acoes_ and optionally shown on the bar. aplica later
 * enables the actions from the record state.
 */
#include "ui/barra_registro.h"

#include <QAction>

namespace ui {

BarraRegistro::BarraRegistro(QWidget* janela, const Gatilhos& g) : QToolBar(janela), janela_(janela) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    using D = data::Direcao;
    // Each navigation action gets its own closure holding a copy of navegar and its direction.
    auto navega = [n = g.navegar](D d) { return [n, d] { n(d); }; };
    novaAcao("Primeiro", "Primeiro Registro", QKeySequence(Qt::CTRL | Qt::Key_Down), navega(D::Primeiro));
    novaAcao("Anterior", "Registro Anterior", QKeySequence(Qt::CTRL | Qt::Key_Left), navega(D::Anterior));
    novaAcao("Proximo", "Proximo Registro", QKeySequence(Qt::CTRL | Qt::Key_Right), navega(D::Proximo));
    novaAcao("Ultimo", "Ultimo Registro", QKeySequence(Qt::CTRL | Qt::Key_Up), navega(D::Ultimo));
    addSeparator();
    novaAcao("Incluir", "Incluir", QKeySequence(Qt::CTRL | Qt::Key_N), g.incluir);
    novaAcao("Alterar", "Alterar", QKeySequence(Qt::CTRL | Qt::Key_E), g.alterar);
    novaAcao("Excluir", "Excluir", {}, g.excluir);
    novaAcao("Gravar", "Gravar", QKeySequence(Qt::CTRL | Qt::Key_G), g.gravar);
    novaAcao("Cancelar", "Cancelar", QKeySequence(Qt::Key_Escape), g.cancelar);
    addSeparator();
    novaAcao("VaiPara", "Vai para o Registro...", QKeySequence(Qt::Key_F6), g.vaiPara);
    // Auditoria is created only when a trigger was given, so acao("Auditoria") may be nullptr.
    if (g.auditoria) novaAcao("Auditoria", "Auditoria - F12", QKeySequence(Qt::Key_F12), g.auditoria);
}

QAction* BarraRegistro::novaAcao(const QString& nome, const QString& texto, const QKeySequence& tecla,
                                 const std::function<void()>& gatilho, bool naBarra) {
    auto* a = new QAction(texto, janela_);
    a->setObjectName(QStringLiteral("acao") + nome);
    if (!tecla.isEmpty()) a->setShortcut(tecla);
    // The shortcut fires while the focus is anywhere inside the window, not only on the toolbar.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Connected with the window as context, so the connection ends when the window is destroyed.
    connect(a, &QAction::triggered, janela_, [gatilho] { gatilho(); });
    janela_->addAction(a);
    if (naBarra) addAction(a);
    // A repeated name replaces the earlier entry in acoes_, while the earlier action stays added
    // to the window and connected.
    acoes_.insert(nome, a);
    return a;
}

void BarraRegistro::aplica(const BotoesRegistro& b) {
    acoes_["Incluir"]->setEnabled(b.incluir);
    acoes_["Alterar"]->setEnabled(b.alterar);
    acoes_["Excluir"]->setEnabled(b.excluir);
    acoes_["Gravar"]->setEnabled(b.gravar);
    acoes_["Cancelar"]->setEnabled(b.cancelar);
    for (const char* n : {"Primeiro", "Anterior", "Proximo", "Ultimo", "VaiPara"}) acoes_[n]->setEnabled(b.navegar);
    if (QAction* a = acao(QStringLiteral("Auditoria"))) a->setEnabled(b.auditoria);
}

}  // namespace ui
