#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "app/item_menu.h"

class QWidget;
namespace app { class TPrincipal; }

namespace app {

// The windows the main menu can open, by window class. Each subsystem registers its windows
// here; a menu item whose class nobody registered opens the "not yet available" child window.
class RegistroJanelas {
public:
    struct Janela {
        // Creates the window (a child window's widget, or a dialog for modal windows).
        std::function<QWidget*(QWidget* pai)> cria;
        // Called before each showing with the item that asked for it (filters that serve
        // several menu items take their mode or caption from it). Optional.
        std::function<void(QWidget* janela, const app::ItemMenu& item)> prepara;
    };
    using Acao = std::function<void(TPrincipal& principal)>;
    // Opens the SQL window on a saved report and prints it (the "&Relatório Dinâmico" items);
    // an empty name only opens the window.
    using ImprimeRelatorio = std::function<void(TPrincipal& principal, const QString& relatorio)>;

    void registra(const QString& classe, Janela janela) { janelas_.insert(classe, std::move(janela)); }
    void registraAcao(const QString& nome, Acao acao) { acoes_.insert(nome, std::move(acao)); }
    void registraRelatorioDinamico(ImprimeRelatorio imprime) { imprimeRelatorio_ = std::move(imprime); }
    const ImprimeRelatorio& imprimeRelatorio() const { return imprimeRelatorio_; }
    const Janela* janela(const QString& classe) const {
        auto it = janelas_.constFind(classe);
        return it == janelas_.cend() ? nullptr : &*it;
    }
    const Acao* acao(const QString& nome) const {
        auto it = acoes_.constFind(nome);
        return it == acoes_.cend() ? nullptr : &*it;
    }

private:
    QHash<QString, Janela> janelas_;
    QHash<QString, Acao> acoes_;
    ImprimeRelatorio imprimeRelatorio_;
};

}  // namespace app
