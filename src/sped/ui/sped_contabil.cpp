/*
 * Provides the ECD generation window and a list model that shows the generated lines. The
 * constructor builds three tabs: the parameters, the J800 text, and the file together with its
 * layout errors. Below them sit a step progress bar and the buttons. geraArquivo copies every
 * input on the GUI thread into a QThread worker, which opens its own attachment and runs geraEcd.
 * Progress and the outcome come back through queued calls to mostraPasso and conclui. thread_ is
 * non-null from the start of a generation until conclui, which shows the result, asks before
 * saving a file with layout errors, and emits geracaoConcluida.
 */
#include "sped/ui/sped_contabil.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ui/campo_data.h"
#include "ui/centros_custo_filtro.h"
#include "ui/lista_centros_custo.h"

namespace sped {

using Kind = data::MessageService::Kind;

// The model reset makes views drop the old rows. The same shared vector is saved by conclui, so
// the lines are held once.
void ModeloLinhas::define(std::shared_ptr<const std::vector<QByteArray>> linhas) {
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

int ModeloLinhas::rowCount(const QModelIndex& pai) const {
    // The list is flat, so a valid parent has no rows; with no lines set, the model has no rows at
    // all.
    return pai.isValid() || !linhas_ ? 0 : static_cast<int>(linhas_->size());
}

QVariant ModeloLinhas::data(const QModelIndex& indice, int papel) const {
    if (papel != Qt::DisplayRole || !linhas_ || indice.row() < 0 || indice.row() >= rowCount()) return {};
    // Each stored line is shown as Latin-1 text, one row per line.
    return QString::fromLatin1((*linhas_)[static_cast<std::size_t>(indice.row())]);
}

TSpedContabil::TSpedContabil(ui::ContextoJanela contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)) {
    setObjectName(QStringLiteral("TSpedContabil"));
    setWindowTitle(QStringLiteral("Sped Contabil - Geração do Arquivo"));
    auto* layout = new QVBoxLayout(this);
    abas_ = new QTabWidget(this);
    layout->addWidget(abas_);

    // "Dados"
    auto* dados = new QWidget(abas_);
    auto* colunas = new QHBoxLayout(dados);
    auto* esquerda = new QVBoxLayout;
    colunas->addLayout(esquerda, 3);
    auto* intervalo = new QGroupBox(QStringLiteral(" Intervalo de Data "), dados);
    auto* datas = new QHBoxLayout(intervalo);
    inicial_ = ui::novoCampoData(QStringLiteral("w_Data1"), intervalo);
    final__ = ui::novoCampoData(QStringLiteral("w_Data2"), intervalo);
    // By default the form covers the whole previous calendar year. The default file name uses the
    // same year.
    const int ano = QDate::currentDate().year() - 1;
    inicial_->setDate(QDate(ano, 1, 1));
    final__->setDate(QDate(ano, 12, 31));
    datas->addWidget(new QLabel(QStringLiteral("Inicial"), intervalo));
    datas->addWidget(inicial_);
    datas->addWidget(new QLabel(QStringLiteral("Final"), intervalo));
    datas->addWidget(final__);
    esquerda->addWidget(intervalo);
    auto* tipos = new QGroupBox(QStringLiteral(" Tipo de Arquivos "), dados);
    auto* tl = new QVBoxLayout(tipos);
    tipo_ = new QComboBox(tipos);
    tipo_->setObjectName(QStringLiteral("w_Tipo"));
    tipo_->addItems(tiposDeLivroEcd());
    tl->addWidget(tipo_);
    esquerda->addWidget(tipos);

    auto* form = new QFormLayout;
    const data::Registro& empresa = contexto_.dados.empresa();
    // The default file goes in the home directory, named from the company's CNPJ passed through
    // soDigitos and that year.
    arquivo_ = new QLineEdit(QDir::home().filePath(QStringLiteral("ECD-%1-%2.txt")
                                                       .arg(soDigitos(empresa.texto(QStringLiteral("CNPJ"))))
                                                       .arg(ano)),
                             dados);
    arquivo_->setObjectName(QStringLiteral("w_Arquivo"));
    auto* escolhe = new QPushButton(QStringLiteral("..."), dados);
    escolhe->setObjectName(QStringLiteral("EscolheArquivo"));
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(arquivo_);
    linhaArquivo->addWidget(escolhe);
    form->addRow(QStringLiteral("Arquivo"), linhaArquivo);
    // parametrosPadrao supplies finalidade, name and CPF. The qualification combo keeps its first
    // item.
    const ParametrosEcd padrao = parametrosPadrao(contexto_.dados.parametros());
    finalidade_ = new QLineEdit(padrao.finalidade, dados);
    finalidade_->setObjectName(QStringLiteral("NAT_LIVRO"));
    // Caps finalidade at 80 characters in the form.
    finalidade_->setMaxLength(80);
    form->addRow(QStringLiteral("Finalidade do Livro"), finalidade_);
    nome_ = new QLineEdit(padrao.nomeSignatario, dados);
    nome_->setObjectName(QStringLiteral("NomeSignatario"));
    form->addRow(QStringLiteral("Nome Signatário"), nome_);
    cpf_ = new QLineEdit(padrao.cpfSignatario, dados);
    cpf_->setObjectName(QStringLiteral("cpfsignatario"));
    cpf_->setToolTip(QStringLiteral("Sem pontos ou traços"));
    form->addRow(QStringLiteral("CPF/CNPJ"), cpf_);
    qualificacao_ = new QComboBox(dados);
    qualificacao_->setObjectName(QStringLiteral("ComboBox1"));
    qualificacao_->addItems(qualificacoesSignatario());
    form->addRow(QStringLiteral("Qualificação"), qualificacao_);
    esquerda->addLayout(form);
    esquerda->addStretch();

    // The file always covers every cost centre: the list only shows them.
    auto* grupoCentros = new QGroupBox(QStringLiteral(" Centro de Custos "), dados);
    auto* gc = new QVBoxLayout(grupoCentros);
    centros_ = new ui::ListaCentrosCusto(grupoCentros);
    centros_->setObjectName(QStringLiteral("CheckListBox2"));
    centros_->setToolTip(QStringLiteral("Duplo click para inversão de seleção"));
    contexto_.protegido([this] { centros_->carrega(ui::LeCentrosCusto(contexto_.dados.contabil())); });
    gc->addWidget(centros_);
    colunas->addWidget(grupoCentros, 2);
    abas_->addTab(dados, QStringLiteral("Dados"));

    // "Termo de Encerramento"
    auto* termo = new QWidget(abas_);
    auto* tt = new QVBoxLayout(termo);
    tt->addWidget(new QLabel(QStringLiteral("REGISTRO J800: OUTRAS INFORMAÇÕES"), termo));
    termo_ = new QPlainTextEdit(termo);
    termo_->setObjectName(QStringLiteral("RichEdit1"));
    tt->addWidget(termo_);
    abas_->addTab(termo, QStringLiteral("Termo de Encerramento"));

    // "Arquivo"
    auto* arquivo = new QWidget(abas_);
    auto* ta = new QVBoxLayout(arquivo);
    visao_ = new QListView(arquivo);
    visao_->setObjectName(QStringLiteral("Memo"));
    // Uniform sizes spare the view from measuring each row. Together with ModeloLinhas, only the
    // visible lines are fetched.
    visao_->setUniformItemSizes(true);
    visao_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    visao_->setFont(QFont(QStringLiteral("Monospace")));
    modelo_ = new ModeloLinhas(visao_);
    visao_->setModel(modelo_);
    ta->addWidget(visao_, 4);
    ta->addWidget(new QLabel(QStringLiteral("Erros do leiaute"), arquivo));
    erros_ = new QPlainTextEdit(arquivo);
    erros_->setObjectName(QStringLiteral("ErrosLeiaute"));
    erros_->setReadOnly(true);
    ta->addWidget(erros_, 1);
    abas_->addTab(arquivo, QStringLiteral("Arquivo"));

    progresso_ = new QProgressBar(this);
    // The range runs from 0 to kPassosEcd, so a step's enum value (1 to 7) is directly the bar's
    // value.
    progresso_->setRange(0, kPassosEcd);
    progresso_->setValue(0);
    layout->addWidget(progresso_);
    auto* botoes = new QHBoxLayout;
    gera_ = new QPushButton(QStringLiteral("&Gera Arquivo"), this);
    gera_->setObjectName(QStringLiteral("GeraArquivo"));
    cancela_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancela_->setObjectName(QStringLiteral("Cancelar"));
    cancela_->setEnabled(false);
    auto* fecha = new QPushButton(QStringLiteral("&Fechar"), this);
    fecha->setObjectName(QStringLiteral("Fechar"));
    botoes->addStretch();
    botoes->addWidget(gera_);
    botoes->addWidget(cancela_);
    botoes->addWidget(fecha);
    layout->addLayout(botoes);

    connect(gera_, &QPushButton::clicked, this, &TSpedContabil::geraArquivo);
    connect(cancela_, &QPushButton::clicked, this, &TSpedContabil::cancela);
    connect(fecha, &QPushButton::clicked, this, &QWidget::close);
    connect(escolhe, &QPushButton::clicked, this, &TSpedContabil::escolheArquivo);
}

// Setting the flag makes the worker's next progress callback return false, so geraEcd stops with
// GeracaoCancelada. wait then joins the thread before it is deleted, and queued calls still
// pending for this window are dropped with it.
TSpedContabil::~TSpedContabil() {
    cancelado_ = true;
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

ParametrosEcd TSpedContabil::parametros() const {
    ParametrosEcd p;
    p.de = inicial_->date();
    p.ate = final__->date();
    // Takes the first character of the chosen caption as the book type letter.
    p.tipo = tipo_->currentText().at(0);
    p.finalidade = finalidade_->text();
    p.nomeSignatario = nome_->text();
    p.cpfSignatario = cpf_->text();
    p.qualificacao = qualificacao_->currentText();
    p.termoEncerramento = termo_->toPlainText();
    return p;
}

void TSpedContabil::escolheArquivo() {
    const QString caminho = QFileDialog::getSaveFileName(this, QStringLiteral("Arquivo"), arquivo_->text(),
                                                         QStringLiteral("Arquivo de Texto (*.txt);;Todos arquivos (*)"));
    // A cancelled dialog returns an empty path and leaves the field as it was.
    if (!caminho.isEmpty()) arquivo_->setText(caminho);
}

// Only raises the flag. The worker stops the next time geraEcd reports progress, and conclui then
// sees GeracaoCancelada.
void TSpedContabil::cancela() { cancelado_ = true; }

void TSpedContabil::mostraPasso(PassoEcd passo, const QString& texto) {
    // Runs on the GUI thread through the queued call made by the worker's callback.
    progresso_->setValue(static_cast<int>(passo));
    // While the income statement is written the button shows the account at hand.
    if (passo == PassoEcd::Resultado && !texto.isEmpty()) gera_->setText(texto);
}

void TSpedContabil::geraArquivo() {
    // A second click while a worker runs is ignored.
    if (thread_) return;
    const QString caminho = arquivo_->text().trimmed();
    if (caminho.isEmpty()) {
        contexto_.mensagens.show(Kind::Warning, QStringLiteral("Informe o arquivo a gravar."));
        return;
    }
    // Every input is copied here on the GUI thread. The worker touches no widget and no session
    // object; it gets only these copies and the connection parameters.
    const ParametrosEcd p = parametros();
    const fb::ConnectionParams conexao = contexto_.dados.contabil().params();
    const data::Registro empresa = contexto_.dados.empresa();
    const data::ParametrosModulo parametrosModulo = contexto_.dados.parametros();
    // Clears the previous run's flag, lines, errors and progress before the worker starts.
    cancelado_ = false;
    modelo_->define({});
    erros_->clear();
    progresso_->setValue(0);
    gera_->setEnabled(false);
    cancela_->setEnabled(true);
    thread_ = QThread::create([this, p, conexao, empresa, parametrosModulo, caminho] {
        std::shared_ptr<ResultadoEcd> resultado;
        std::exception_ptr erro;
        try {
            // The worker's own attachment: the window's connection stays with the GUI thread.
            auto att = fb::Attachment::open(conexao);
            resultado = std::make_shared<ResultadoEcd>(
                geraEcd(*att, empresa, parametrosModulo, p, [this](PassoEcd passo, const QString& texto) {
                    QMetaObject::invokeMethod(this, [this, passo, texto] { mostraPasso(passo, texto); }, Qt::QueuedConnection);
                    return !cancelado_.load();
                }));
        } catch (...) {
            erro = std::current_exception();
        }
        // conclui is posted exactly once per run. resultado is set only when nothing threw, so
        // exactly one of resultado and erro is non-null.
        QMetaObject::invokeMethod(this, [this, resultado, erro, caminho] { conclui(resultado, erro, caminho); },
                                  Qt::QueuedConnection);
    });
    thread_->start();
}

void TSpedContabil::conclui(std::shared_ptr<ResultadoEcd> resultado, std::exception_ptr erro, const QString& caminho) {
    // The lambda has already posted this call, so wait only covers its last instructions. Clearing
    // thread_ lets a new generation start.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    gera_->setText(QStringLiteral("&Gera Arquivo"));
    gera_->setEnabled(true);
    cancela_->setEnabled(false);
    bool gravado = false;
    // On error, GeracaoInterrompida maps its kind to the message kind, and a cancellation only
    // resets the bar. Other std::exception types go to trataErro when one is set, or else to an
    // error message.
    if (erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const GeracaoInterrompida& e) {
            contexto_.mensagens.show(e.tipo() == GeracaoInterrompida::Tipo::Erro     ? Kind::Error
                                     : e.tipo() == GeracaoInterrompida::Tipo::Aviso ? Kind::Warning
                                                                                    : Kind::Information,
                                     e.mensagem());
        } catch (const GeracaoCancelada&) {
            progresso_->setValue(0);
        } catch (const std::exception& e) {
            if (contexto_.trataErro) contexto_.trataErro(e);
            else contexto_.mensagens.show(Kind::Error, QString::fromUtf8(e.what()));
        }
        emit geracaoConcluida(false);
        return;
    }
    progresso_->setValue(kPassosEcd);
    // The lines are copied once into a shared vector, which the view shows and salvaLinhas writes.
    auto linhas = std::make_shared<const std::vector<QByteArray>>(resultado->arquivo.linhas());
    modelo_->define(linhas);
    // Index 2 is the "Arquivo" tab.
    abas_->setCurrentIndex(2);
    erros_->setPlainText(descreveErros(resultado->erros));
    if (!resultado->avisos.isEmpty()) contexto_.mensagens.show(Kind::Warning, resultado->avisos.join(u'\n'));
    // With no layout errors the file is saved without asking. Otherwise the question lists at most
    // 15 errors; for 40 errors it shows 15 lines and "... e mais 25 erro(s).".
    bool gravar = resultado->erros.empty();
    if (!gravar)
        gravar = contexto_.mensagens.ask(
            Kind::Warning,
            QStringLiteral("O arquivo tem %1 erro(s) de leiaute e será recusado pelo validador da Receita Federal:\n\n%2\n\n"
                           "Gravar o arquivo assim mesmo?")
                .arg(resultado->erros.size())
                .arg(descreveErros(resultado->erros, 15)));
    if (gravar) {
        try {
            salvaLinhas(*linhas, caminho);
            gravado = true;
            contexto_.mensagens.show(Kind::Information, mensagemTermino());
        } catch (const FalhaArquivoSped& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
    }
    // gravado is true only after salvaLinhas returned, so a refused or failed save reports false.
    emit geracaoConcluida(gravado);
}

}  // namespace sped
