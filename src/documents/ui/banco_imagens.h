#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "documents/banco_documentos.h"
#include "documents/dispositivos.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace fb { class Attachment; }

namespace documents {

class Camera;

// The document image bank panel, embedded in the windows whose records documents back. The
// host opens it on its record's owner keys (abre) and closes it when the record goes away.
//
// Rights: the host window's rights row decides ("Incluir Imagem" and the sources need its
// include right, changing a document or its content its change right, "Excluir" its delete
// right); the administrator (user 1) may do everything. The panel never widens them.
class TBancoImagens : public QWidget {
    Q_OBJECT
public:
    enum class Estado { Navegando, Incluindo, Editando };

    // `imagens` gives the images database when the panel first needs it (none: not configured).
    TBancoImagens(ui::ContextoJanela contexto, std::function<fb::Attachment*()> imagens, QWidget* parent = nullptr);
    ~TBancoImagens() override;
    // Another way to the images database (the panel reattaches at its next read).
    void defineConexao(std::function<fb::Attachment*()> imagens);

    void abre(const ConsultaDocumentos& consulta);
    void fecha();
    void recarrega();
    // The general archive's categories.
    QStringList categorias();
    const ConsultaDocumentos& consulta() const { return consulta_; }
    const std::vector<Documento>& documentos() const { return docs_; }
    std::optional<Documento> atual() const;
    void selecionaNumero(int numero);
    Estado estado() const { return estado_; }

    // The devices and the dialogs (the program's by default; tests put their own).
    void defineScanner(std::unique_ptr<Scanner> s) { scanner_ = std::move(s); }
    void defineAreaTransferencia(std::unique_ptr<AreaTransferencia> a) { area_ = std::move(a); }
    void defineCamera(std::function<std::unique_ptr<Camera>()> c) { criaCamera_ = std::move(c); }
    void defineEscolheArquivo(std::function<QString()> f) { escolheArquivo_ = std::move(f); }
    void defineEscolhePasta(std::function<QString()> f) { escolhePasta_ = std::move(f); }
    void defineEscolheDestino(std::function<QString(const QString& sugestao)> f) { escolheDestino_ = std::move(f); }
    void definePedeTexto(std::function<std::optional<QString>(const QString& titulo, const QString& rotulo)> f) {
        pedeTexto_ = std::move(f);
    }
    void defineAbreExterno(std::function<bool(const QString& caminho)> f) { abreExterno_ = std::move(f); }
    void defineCaminhoConfig(const QString& c) { caminhoConfig_ = c; }

    // The operations of the buttons and menus.
    void incluir();
    void gravar();
    void cancelar();
    void excluir();
    void deArquivo();
    void deScanner();
    void daMemoria();
    void copiaParaMemoria();
    void fotografar();
    void importarImagens();
    void exportarArquivo();
    void exportarTudo();
    void abrirArquivo();
    void enviarEmail();
    void limparConteudo();
    void escolheNomePronto(const QString& nome);
    // Stores bytes as the content of the document being included or of the current one.
    bool recebeConteudo(const QByteArray& conteudo, const QString& extensao, const QString& codigo = {});

    // For hosts and tests.
    QTableWidget* grade() const { return grade_; }
    QLineEdit* campoNome() const { return nome_; }
    QLineEdit* campoCodigo() const { return codigo_; }
    QPlainTextEdit* campoObservacoes() const { return observacoes_; }
    QLabel* rotuloEstado() const { return rotuloEstado_; }
    QLabel* visorImagem() const { return imagem_; }
    QPdfView* visorPdf() const { return pdf_; }
    QStackedWidget* visor() const { return visor_; }
    QTabWidget* paginas() const { return paginas_; }
    QListWidget* miniaturas() const { return miniaturas_; }
    // The documents ticked "Selecionar" (in the grid or on their thumbnail: one state).
    std::vector<Documento> selecionados() const;
    QPushButton* botao(const QString& texto) const;
    QStringList nomesProntos() const;

signals:
    void listaMudou();

private:
    void montaTela();
    void montaMenus();
    void preencheGrade();
    void mostraAtual();
    void preencheMiniaturas();
    void marcaMiniatura(int numero, Qt::CheckState estado);
    void marcaNaGrade(int numero, Qt::CheckState estado);
    void atualizaBotoes();
    void defineEstado(Estado e);
    BancoDocumentos* banco();
    bool executa(const std::function<void()>& acao);
    void erro(const QString& texto);
    bool pode(char operacao) const;
    Documento doFormulario() const;
    void imprimir();
    void telaCheia();
    void auditoria();
    void move(int passo);

    ui::ContextoJanela contexto_;
    std::function<fb::Attachment*()> imagens_;
    std::unique_ptr<BancoDocumentos> banco_;
    ConsultaDocumentos consulta_;
    std::vector<Documento> docs_;
    Estado estado_ = Estado::Navegando;
    bool preenchendo_ = false;
    bool sincronizando_ = false;  // a tick being copied between the grid and the thumbnails
    QString caminhoConfig_;

    std::unique_ptr<Scanner> scanner_;
    std::unique_ptr<AreaTransferencia> area_;
    std::function<std::unique_ptr<Camera>()> criaCamera_;
    std::function<QString()> escolheArquivo_, escolhePasta_;
    std::function<QString(const QString&)> escolheDestino_;
    std::function<std::optional<QString>(const QString&, const QString&)> pedeTexto_;
    std::function<bool(const QString&)> abreExterno_;

    QTableWidget* grade_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QLineEdit* codigo_ = nullptr;
    QDateEdit* vencimento_ = nullptr;
    QPlainTextEdit* observacoes_ = nullptr;
    QLabel* rotuloEstado_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QStackedWidget* visor_ = nullptr;
    QLabel* imagem_ = nullptr;
    QLabel* icone_ = nullptr;
    QPdfView* pdf_ = nullptr;
    QPdfDocument* pdfDoc_ = nullptr;
    QListWidget* miniaturas_ = nullptr;
    QCheckBox* paisagem_ = nullptr;
    QCheckBox* redimensionar_ = nullptr;
    QCheckBox* cabecalho_ = nullptr;
    QToolButton* nomes_ = nullptr;
    QImage imagemAtual_;
    bool expandida_ = false;
    std::vector<QPushButton*> botoes_;
};

}  // namespace documents
