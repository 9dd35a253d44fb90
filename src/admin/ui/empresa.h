#pragma once

#include <QHash>
#include <QWidget>
#include <vector>

#include "admin/semeador_parametros.h"
#include "ui/contexto_janela.h"

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
namespace fb { class Attachment; }

namespace documents { class TBancoImagens; class TBancoIMGeral; }

namespace admin {

class AbaParametros;
class GradeAtividades;

// "Dados da Empresa": edits the company rows of the main database (legal data, address,
// registrations, the accounting registry data, the lock dates, colours, logo, mail settings
// and messages) and, on the "Parâmetros" tab, the module's parameters. Companies are neither
// created nor deleted here; "-" and "+" move between them. A save writes only the columns this
// window shows, to the row of the company's CODIGO.
class TEmpresa : public QWidget {
    Q_OBJECT
public:
    // `estacao` carries the workstation address and version tag stamped on parameter rows;
    // `financeiro` holds the company's economic activities (not shown without it).
    TEmpresa(ui::ContextoJanela contexto, QuemSemeia estacao, fb::Attachment* financeiro = nullptr,
             QWidget* parent = nullptr);

    bool editando() const { return editando_; }
    // "Alterar" (Ctrl+E), "Gravar" (Ctrl+G), "Cancelar" (Esc), "Anterior" ("-"), "Proximo" ("+").
    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    QTabWidget* paginas() const { return paginas_; }
    AbaParametros* abaParametros() const { return parametros_; }
    GradeAtividades* atividades() const { return atividades_; }
    QComboBox* corRelatorio() const { return corRelatorio_; }
    QComboBox* corListras() const { return corListras_; }
    int codigoAtual() const { return codigos_.value(atual_); }
    // The value of a column's input ("w_" + column).
    QWidget* campo(const QString& coluna) const;

    void alterar();
    void gravar();
    void cancelar();
    void anterior();
    void proximo();
    // Shows the company with that code (reopening the list of companies).
    void mostraEmpresa(int codigo);
    // Loads a bitmap file into LOGO (the record goes into edit state first).
    bool carregaLogo(const QString& arquivo);
    // F1 in "IBGE" while editing: the municipality search of the state in "UF".
    void buscaMunicipio();

    // The pages "Imagens" (the image bank of the shown company) and "Arquivo Digital" (the
    // general archive); `imagens` gives the images database when a page first needs it.
    void adicionaDocumentos(std::function<fb::Attachment*()> imagens);
    documents::TBancoImagens* imagens() const { return imagens_; }
    documents::TBancoIMGeral* arquivoDigital() const { return arquivoDigital_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaAcoes();
    QWidget* criaCadastro();
    QWidget* criaBasico();
    QWidget* criaInternet();
    QWidget* criaContabeis();
    QWidget* criaMensagens();
    void reabreLista();
    void mostraAtual();
    void defineEdicao(bool editando);
    bool podeEditar() const;
    void mostraLogo();
    void marcaCampos();

    ui::ContextoJanela contexto_;
    QuemSemeia estacao_;
    QList<int> codigos_;
    int atual_ = -1;
    bool editando_ = false;
    QByteArray logo_;
    bool logoMudou_ = false;
    QHash<QString, QAction*> acoes_;
    QStringList colunas_;  // the columns this window shows and writes
    QTabWidget* paginas_ = nullptr;
    QLabel* titulo_ = nullptr;
    QLabel* imagemLogo_ = nullptr;
    QComboBox* corRelatorio_ = nullptr;
    QComboBox* corListras_ = nullptr;
    AbaParametros* parametros_ = nullptr;
    fb::Attachment* financeiro_ = nullptr;
    GradeAtividades* atividades_ = nullptr;
    void atualizaImagens();
    documents::TBancoImagens* imagens_ = nullptr;
    documents::TBancoIMGeral* arquivoDigital_ = nullptr;
};

}  // namespace admin
