#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "login/login_service.h"

namespace data { class MessageService; }
namespace login { class PainelFoco; }
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace data { class LeitorDigital; }
namespace data { class Dados; }

// The login window: modal, frameless with rounded corners. It identifies the user at start
// and again whenever an operation asks for re-authentication. Keys reach the window before
// its controls. Every rule lives in login::LoginService; the window only routes.
class TSenha : public QDialog {
    Q_OBJECT
public:
    struct Opcoes {
        login::LoginService::Opcoes regras;
        data::LeitorDigital* leitor = nullptr;  // null: no reader, the fingerprint button is hidden
        QString nomeAplicativo = QStringLiteral("SANVORA");
        bool usaCodigoLembrado = true;           // offer user.ini's remembered code
    };

    TSenha(data::Dados& dados, data::MessageService& mensagens, Opcoes opcoes, QWidget* parent = nullptr);
    ~TSenha() override;

    // After the window closed: the user who logged in, and whether a refusal ends the program.
    const std::optional<login::UsuarioLogado>& usuarioLogado() const;
    bool encerrarPrograma() const { return encerrar_; }
    int vezes() const;

    QLineEdit* Codigo = nullptr;
    QComboBox* Nome = nullptr;
    QLineEdit* Senha = nullptr;
    QPushButton* MostrarSenha = nullptr;
    QPushButton* BotaoDigital = nullptr;
    login::PainelFoco* PainelLogar = nullptr;
    login::PainelFoco* PainelLimpar = nullptr;
    login::PainelFoco* PainelSair = nullptr;

    // Leaving "Codigo" runs the code check (also called by the focus change).
    void saiDoCodigo();

signals:
    // The remembered user keeps the shortcut bar hidden (BARRAPROG = "N").
    void escondeBarraAtalho();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void montaJanela();
    void aoAbrir();
    void escolheNome(int indice);
    void selecionaNome(int codigo);
    void tentativa(login::Caminho caminho);
    login::Desfecho tentaCom(login::Caminho caminho);
    void logarComDigital();
    void limpaSenha();
    void aplica(login::Desfecho desfecho);
    bool trataTecla(QObject* alvo, int tecla);

    data::Dados& dados_;
    data::MessageService& mensagens_;
    Opcoes opcoes_;
    std::unique_ptr<login::LoginService> regras_;
    QString codigoConferido_;  // the text of "Codigo" that passed the code check
    bool aberta_ = false;
    bool encerrar_ = false;
};
