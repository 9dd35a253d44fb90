#pragma once

#include <QHash>
#include <QKeySequence>
#include <QToolBar>
#include <functional>

#include "data/common/navegar.h"
#include "ui/estado_registro.h"

class QAction;

namespace ui {

// The toolbar of the record windows: "Primeiro Registro", "Registro Anterior", "Proximo
// Registro", "Ultimo Registro" (Ctrl+Down/Left/Right/Up), "Incluir" (Ctrl+N), "Alterar"
// (Ctrl+E), "Excluir", "Gravar" (Ctrl+G), "Cancelar" (Esc), "Vai para o Registro..." (F6)
// and, for a window that keeps who wrote its rows, "Auditoria - F12". The actions belong to
// the window, so their keys work wherever the focus is inside it; each is named
// "acao" + its name ("acaoGravar"). A window changes a text or a key through acao().
class BarraRegistro : public QToolBar {
    Q_OBJECT
public:
    struct Gatilhos {
        std::function<void(data::Direcao)> navegar;
        std::function<void()> incluir, alterar, excluir, gravar, cancelar, vaiPara;
        std::function<void()> auditoria;  // empty: the window has no audit action
    };

    BarraRegistro(QWidget* janela, const Gatilhos& gatilhos);

    // "Primeiro", "Anterior", "Proximo", "Ultimo", "Incluir", "Alterar", "Excluir", "Gravar",
    // "Cancelar", "VaiPara", "Auditoria" and the window's own actions; nullptr for another name.
    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    const QHash<QString, QAction*>& acoes() const { return acoes_; }

    // Enables the actions as the record state allows.
    void aplica(const BotoesRegistro& botoes);

    // An action of the window's own, with the same key handling; on the bar when `naBarra`.
    QAction* novaAcao(const QString& nome, const QString& texto, const QKeySequence& tecla,
                      const std::function<void()>& gatilho, bool naBarra = true);

private:
    QWidget* janela_;
    QHash<QString, QAction*> acoes_;
};

}  // namespace ui
