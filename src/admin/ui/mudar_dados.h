#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "messaging/correio_interno.h"
#include "report_engine/report.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QDateEdit;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace admin {

// "Correio Eletrônico Interno/Troca de Senha": the current user's internal mail (a message to
// one user or to a department, the inbox and the sent items), the own rights, and the own
// personal data and password. Everything it reads or writes is bound to the session's user.
class TMudarDados : public QDialog {
public:
    // `ip` and `versao`: the workstation and program version stamped on the messages.
    TMudarDados(ui::ContextoJanela contexto, QString ip, QString versao, QWidget* parent = nullptr);

    QTabWidget* abas() const { return abas_; }
    // "Redigir Mensagens"
    QComboBox* para() const { return para_; }
    QLineEdit* assunto() const { return assunto_; }
    QPlainTextEdit* mensagem() const { return mensagem_; }
    QTableWidget* enviadas() const { return enviadas_; }
    // Saves the message being written (a new one, or the selected sent one while editing).
    bool gravaEEnvia();
    void novaMensagem();
    void editaMensagem();
    void excluiMensagem();
    // "Regidir Mensagem para Grupo"
    QComboBox* departamento() const { return departamento_; }
    QListWidget* membros() const { return membros_; }
    QLineEdit* assuntoGrupo() const { return assuntoGrupo_; }
    QPlainTextEdit* textoGrupo() const { return textoGrupo_; }
    messaging::ResultadoGrupo enviaParaGrupo();
    // "Caixa de Entrada"
    QTableWidget* recebidas() const { return recebidas_; }
    QPlainTextEdit* corpoRecebida() const { return corpoRecebida_; }
    // "Acessos"
    QTableWidget* acessos() const { return acessos_; }
    // "Mudar Dados/Senha"
    QLineEdit* senhaAntiga() const { return senhaAntiga_; }
    QLineEdit* senhaNova() const { return senhaNova_; }
    QLineEdit* senhaConfirma() const { return senhaConfirma_; }
    QLineEdit* paginaInicial() const { return paginaInicial_; }
    QComboBox* skin() const { return skin_; }
    // "&Ok": the personal data and, when typed, the new password (checked against the old).
    bool confirmaDados();

    void recarrega();
    // "Imprimir" of the inbox and of the sent items: the messages between "De" and "Até".
    report_engine::Report listaDoPeriodo(bool enviadas) const;
    QDateEdit* de() const { return de_; }
    QDateEdit* ate() const { return ate_; }

private:
    void imprimeLista(bool enviadas);
    QWidget* montaRedigir();
    QWidget* montaGrupo();
    QWidget* montaRecebidas();
    QWidget* montaEnviadas();
    QWidget* montaAcessos();
    QWidget* montaDados();
    void carregaMembros();
    messaging::CorreioInterno correio() const;
    bool tenta(const std::function<void()>& acao);
    void mostraRecebida(int linha);

    ui::ContextoJanela contexto_;
    QString ip_;
    QString versao_;
    std::vector<messaging::Carta> listaEnviadas_;
    std::vector<messaging::Carta> listaRecebidas_;
    int editando_ = 0;  // INDICE of the sent message being changed, 0 for a new one
    bool carregando_ = false;
    QTabWidget* abas_ = nullptr;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QComboBox* para_ = nullptr;
    QLineEdit* assunto_ = nullptr;
    QPlainTextEdit* mensagem_ = nullptr;
    QTableWidget* enviadas_ = nullptr;
    QPlainTextEdit* corpoEnviada_ = nullptr;
    QComboBox* departamento_ = nullptr;
    QListWidget* membros_ = nullptr;
    QLineEdit* assuntoGrupo_ = nullptr;
    QPlainTextEdit* textoGrupo_ = nullptr;
    QTableWidget* recebidas_ = nullptr;
    QPlainTextEdit* corpoRecebida_ = nullptr;
    QTableWidget* acessos_ = nullptr;
    QLineEdit* senhaAntiga_ = nullptr;
    QLineEdit* senhaNova_ = nullptr;
    QLineEdit* senhaConfirma_ = nullptr;
    QLineEdit* paginaInicial_ = nullptr;
    QCheckBox* diretoAoSite_ = nullptr;
    QComboBox* skin_ = nullptr;
};

}  // namespace admin
