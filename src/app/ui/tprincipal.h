#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "app/configura_perfil.h"
#include "app/item_menu.h"

namespace data { class MessageService; }
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QToolButton;
namespace app { class RegistroJanelas; }
namespace data { class TSGBD; }
namespace app { class RightsGate; }

namespace app {

// The main window: a multiple-document window with the main menu, the shortcut bar, the
// welcome panel and the status panel. Every menu item and shortcut button asks the rights gate
// before it opens its window; data windows open as child windows, one instance per class.
class TPrincipal : public QMainWindow {
    Q_OBJECT
public:
    struct Dependencias {
        data::TSGBD* sgbd = nullptr;
        data::MessageService* mensagens = nullptr;
        app::RightsGate* direitos = nullptr;
        const RegistroJanelas* janelas = nullptr;  // may be null: every window is then "not yet available"
        // Rebuilds the module catalogue from the menu ("Mapear Menu") and returns its result text.
        std::function<QString()> mapearMenu;
        // The sign-off stamp, run when the user confirms the exit; receives whether the
        // shortcut bar is shown. Its failures are ignored: the program closes anyway.
        std::function<void(bool barraVisivel)> registraSaida;
    };

    static inline const QString kTitulo = QStringLiteral("Sistema Contábil");
    static inline const QString kPerguntaSair = QStringLiteral("Você gostaria realmente de Sair do Sistema?");
    static inline const QString kPerguntaMapear = QStringLiteral("Você gostaria realmente de Refazer o Menu?");
    static inline const QString kFuncaoIndisponivel =
        QStringLiteral("Esta função ainda não está disponível nesta versão.");

    explicit TPrincipal(Dependencias dependencias, QWidget* parent = nullptr);

    // After login.
    void defineEmpresa(const QString& apelido, const QString& razaoSocial, const QString& cnpj);
    void defineUsuario(int codigo, const QString& nome);
    // Enables the module items the user's rights allow (and disables the others), shows the
    // user's code and warns about rights whose menu position no longer exists.
    void configuraperfil(const app::PerfilMenu& perfil);
    // The saved SQL reports under "&Relatório Dinâmico".
    void defineRelatoriosDinamicos(const QStringList& nomes);
    // The screen remembered in user.ini (`main` `tela`): the menu item whose shortcut is Ctrl +
    // the text's first character is chosen, as the user would with the keys.
    void abreTelaLembrada(const QString& tela);
    void mostraBarraAtalho(bool mostrar);
    bool barraAtalhoVisivel() const;

    // Opens the window of a menu item (after the rights check).
    void abreItem(const app::ItemMenu& item);
    // Shows the child window of class `classe`, creating it when none is open.
    QWidget* AbrirForm(const QString& classe, const app::ItemMenu& item);

    QAction* acaoMenu(const app::PosicaoMenu& posicao) const { return acoes_.value(posicao); }
    QMenu* menuDe(const app::PosicaoMenu& posicao) const { return submenus_.value(posicao); }
    QToolButton* botaoBarra(const QString& dica) const { return botoes_.value(dica); }
    QMdiArea* areaMdi() const { return mdi_; }
    QLabel* LabelTopo = nullptr;
    QString UsuarioEmUso;
    QString cnpj, razaoSocial;

public slots:
    void informacaoCampo();  // Ctrl+Alt+I
    void sobre();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void constroiMenu();
    void constroiItens(QMenu* menu, const app::PosicaoMenu& pai);
    QAction* criaAcao(QMenu* menu, const app::ItemMenu& item);
    void constroiBarraAtalho();
    void constroiPaineis();
    void executaAcao(const app::ItemMenu& item);
    void abreModal(const app::ItemMenu& item);
    void abreRelatorioDinamico(const QString& nome);
    QMdiSubWindow* mostraFilha(const QString& chave, QWidget* janela);
    void telaInicial();

    Dependencias dep_;
    QMdiArea* mdi_ = nullptr;
    QStackedWidget* centro_ = nullptr;
    QTabWidget* barraAtalho_ = nullptr;
    QLabel* labelEmpresa_ = nullptr;
    QLabel* labelCodigo_ = nullptr;
    QLabel* labelNome_ = nullptr;
    QHash<app::PosicaoMenu, QAction*> acoes_;
    QHash<app::PosicaoMenu, QMenu*> submenus_;
    QHash<QString, QToolButton*> botoes_;
    QHash<QString, QPointer<QMdiSubWindow>> filhas_;
    QHash<QString, QPointer<QWidget>> modais_;
};

}  // namespace app
