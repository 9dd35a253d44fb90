#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "admin/busca_cep.h"
#include "admin/cadastro_usuario.h"
#include "messaging/requisicao_http.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QThread;

namespace fb { class Attachment; }
namespace data { class LeitorDigital; }

namespace documents { class TBancoImagens; }

namespace admin {

class AbaListagemUsuarios;
class AbaParametrosUsuario;

// "Cadastro de Usuários": one user at a time with the data of the "Cadastro" and "Outros
// Dados" tabs. Include, change and delete follow the rights row of the window (the
// administrator may do all; only the administrator changes the administrator). The password
// input is not bound to the row: typed, it shows its strength and is stored only through the
// password store, in the same statement that saves the row.
class TCad_Usuario : public QWidget {
    Q_OBJECT
public:
    enum class Estado { Navegando, Editando, Incluindo };

    explicit TCad_Usuario(ui::ContextoJanela contexto, QString ip = {}, QString versao = {}, QWidget* parent = nullptr);
    ~TCad_Usuario() override;

    QLineEdit* campo(const QString& coluna) const;  // "A_NOME", "A_CPF", "CEP", …
    QLineEdit* senha() const { return senha_; }
    QLabel* forca() const { return forca_; }
    QLabel* rotuloEstado() const { return rotuloEstado_; }
    QComboBox* ativo() const { return ativo_; }
    QPushButton* botao(const QString& nome) const;  // "Incluir", "Alterar", "Excluir", "Gravar", "Cancelar"…
    QTableWidget* acessosDoUsuario() const { return acessos_; }
    Estado estado() const { return estado_; }
    int codigoMostrado() const { return mostrado_.codigo.value_or(0); }

    void mostra(int codigo, bool avisaSeNaoAchar = true);
    void navega(int direcao);  // 1 first, 2 previous, 3 next, 4 last
    void inclui();
    void altera();
    // Saves; false (with the message shown) when a rule refused it.
    bool grava();
    void cancela();
    void exclui();
    // "Pesquisar CEP na Internet": the local postal-code database, then the web service. The
    // web request runs off the GUI thread (the window stays responsive, the button disabled);
    // cepPesquisado() follows in every case, with the message shown ("" when none was).
    void pesquisaCep(fb::Attachment* bancoCep, const QString& servicoWeb, const messaging::ConfiguracaoHttp& http);
    bool pesquisandoCep() const { return buscaCep_ != nullptr; }

    QTabWidget* abas() const { return abas_; }
    AbaParametrosUsuario* parametros() const { return parametros_; }
    AbaListagemUsuarios* listagem() const { return listagem_; }
    // The fingerprint reader of the workstation (none by default: enrolment says so).
    void defineLeitor(data::LeitorDigital* leitor);
    // "Cadastrar Digital": answers the message shown.
    QString cadastraDigital();
    // "Gerar Cadastro Profissional": answers the message shown.
    QString geraCadastroProfissional();
    // "Lista de Aniversariantes".
    void listaAniversariantes();

    // The tab "Documentos": the image bank of the shown user (key "USUARIO" + code);
    // `imagens` gives the images database when the tab first needs it.
    void adicionaDocumentos(std::function<fb::Attachment*()> imagens);
    documents::TBancoImagens* documentos() const { return documentos_; }

signals:
    void cepPesquisado(const QString& mensagem);

private:
    void aplicaResultadoCep(const QString& cep, const ResultadoBuscaCep& r);
    void monta();
    QLineEdit* novoCampo(const QString& coluna, int tamanho);
    void mostraUsuario(const Usuario& u);
    Usuario doFormulario() const;
    void defineEstado(Estado e);
    bool tenta(const std::function<void()>& acao);
    void carregaAcessos();

    ui::ContextoJanela contexto_;
    AutorCadastro autor_;
    Usuario mostrado_;
    Estado estado_ = Estado::Navegando;
    bool senhaDigitada_ = false;
    std::map<QString, QLineEdit*> campos_;
    QLineEdit* senha_ = nullptr;
    QLabel* forca_ = nullptr;
    QLabel* rotuloEstado_ = nullptr;
    QComboBox* ativo_ = nullptr;
    QComboBox* depto_ = nullptr;
    QComboBox* sexo_ = nullptr;
    QCheckBox* solicitaSenha_ = nullptr;
    QCheckBox* ssl_ = nullptr;
    QCheckBox* autentica_ = nullptr;
    QPlainTextEdit* observacao_ = nullptr;
    QTableWidget* acessos_ = nullptr;
    QTabWidget* abas_ = nullptr;
    void atualizaDocumentos();
    documents::TBancoImagens* documentos_ = nullptr;
    QThread* buscaCep_ = nullptr;
    AbaParametrosUsuario* parametros_ = nullptr;
    AbaListagemUsuarios* listagem_ = nullptr;
    std::unique_ptr<data::LeitorDigital> semLeitor_;
    data::LeitorDigital* leitor_ = nullptr;
};

}  // namespace admin
