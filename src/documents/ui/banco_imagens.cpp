/*
 * The document bank panel. A grid lists the documents of the current ConsultaDocumentos, a form
 * edits name, code, due date and observations, a viewer shows a picture, a PDF or a type label,
 * and a tab holds thumbnails. A three-state mode (Navegando, Incluindo, Editando) decides which
 * buttons and fields are enabled. Content arrives from a file, scanner, clipboard, camera or a
 * whole folder and passes through recebeConteudo. The BancoDocumentos is built lazily from the
 * attachment getter, and each database action runs inside executa, which turns exceptions into
 * messages. The flags preenchendo_ and sincronizando_ silence signal handlers while the code
 * itself fills the widgets.
 */
#include "documents/ui/banco_imagens.h"

#include <QApplication>
#include <QBuffer>
#include <QScopedValueRollback>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "data/common/mostra_auditoria.h"
#include "data/connection/caminhos.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "documents/arquivos_documento.h"
#include "documents/email_documento.h"
#include "documents/importacao_pasta.h"
#include "documents/regras_documento.h"
#include "documents/ui/camera.h"
#include "documents/ui/webcam.h"

namespace documents {

namespace banco_imagens_detalhe {

using Kind = data::MessageService::Kind;

// The names offered by the "..." button. The "&" in "&FOTO" is a menu mnemonic: it is stripped
// from the stored name, and its presence also opens the file picker.
const QStringList kNomesProntos = {
    QStringLiteral("IDENTIDADE + CONVENIO (FRENTE)"), QStringLiteral("IDENTIDADE + CONVENIO (VERSO)"),
    QStringLiteral("IDENTIDADE FRENTE"),              QStringLiteral("IDENTIDADE VERSO"),
    QStringLiteral("CONTA MEDICA"),                   QStringLiteral("SOLICITACAO MEDICA"),
    QStringLiteral("AUTORIZACAO"),                    QStringLiteral("GUIA DO CONVENIO"),
    QStringLiteral("NOTA FISCAL"),                    QStringLiteral("FOLHA DE SALA"),
    QStringLiteral("LAUDOS"),                         QStringLiteral("CONTROLE DE FISIOTERAPIA"),
    QStringLiteral("GUIA TISS"),                      QStringLiteral("COMPROVANTE PAGAMENTO"),
    QStringLiteral("ELEGIBILIDADE"),                  QStringLiteral("&FOTO"),
    QStringLiteral("RELATORIO")};

// The label shown in place of content that is neither a PDF nor a decodable picture. Prefixes
// cover variants, so "XLSX" gives "Planilha" and "DOCX" gives "Documento de texto", while "PPTX"
// gives "Arquivo PPTX".
QString textoDoTipo(const QString& extensao) {
    const QString e = extensao.toUpper();
    if (e.startsWith(QStringLiteral("XLS")) || e == QStringLiteral("ODS") || e == QStringLiteral("CSV")) return QStringLiteral("Planilha");
    if (e.startsWith(QStringLiteral("DOC")) || e == QStringLiteral("ODT") || e == QStringLiteral("RTF")) return QStringLiteral("Documento de texto");
    if (e == QStringLiteral("ZIP")) return QStringLiteral("Arquivo ZIP");
    if (e == QStringLiteral("MP3") || e == QStringLiteral("WAV")) return QStringLiteral("Áudio");
    if (e == QStringLiteral("AVI")) return QStringLiteral("Vídeo");
    if (e == QStringLiteral("EML")) return QStringLiteral("E-mail");
    if (e == QStringLiteral("TIF") || e == QStringLiteral("TIFF")) return QStringLiteral("Imagem TIFF");
    return QStringLiteral("Arquivo ") + e;
}

}  // namespace banco_imagens_detalhe

using namespace banco_imagens_detalhe;

// The dialogs and the camera are held in function members set to the defaults here. The actions
// that use them call the member, not the dialog.
TBancoImagens::TBancoImagens(ui::ContextoJanela contexto, std::function<fb::Attachment*()> imagens, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), imagens_(std::move(imagens)) {
    setObjectName(QStringLiteral("TBancoImagens"));
    criaCamera_ = [] { return cameraDoSistema(); };
    escolheArquivo_ = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Incluir Imagem de Arquivo"), {},
            QStringLiteral("All (*.eml *.jpg *.jpeg *.bmp *.ico *.emf *.pdf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                           "Bitmaps (*.bmp);;Arquivo Word (*.doc*);;Arquivo Excel (*.xls*);;Arquivo Zip (*.zip);;"
                           "Arquivo PDF (*.pdf);;Arquivo TIFF (*.tiff *.tif);;Todos Arquivos (*)"));
    };
    escolhePasta_ = [this] { return QFileDialog::getExistingDirectory(this, QStringLiteral("Importar Imagens")); };
    escolheDestino_ = [this](const QString& sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para Arquivo"), sugestao);
    };
    // A cancelled dialog returns no value, which keeps cancelling apart from confirming an empty
    // text.
    pedeTexto_ = [this](const QString& titulo, const QString& rotulo) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, titulo, rotulo, QLineEdit::Normal, {}, &ok);
        if (!ok) return std::nullopt;
        return t;
    };
    abreExterno_ = [](const QString& caminho) { return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); };
    // The screen must exist before the menus, which attach to the grid, the viewer and the "..."
    // button, and before atualizaBotoes, which looks buttons up by their text.
    montaTela();
    montaMenus();
    atualizaBotoes();
}

TBancoImagens::~TBancoImagens() = default;

void TBancoImagens::defineConexao(std::function<fb::Attachment*()> imagens) {
    imagens_ = std::move(imagens);
    // Dropping the cached bank makes the next banco() build one on the new attachment.
    banco_.reset();
}

void TBancoImagens::montaTela() {
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    // Column 2 holds the "Selecionar" tick box that exportarTudo reads.
    grade_ = new QTableWidget(0, 3, this);
    grade_->setObjectName(QStringLiteral("gradeDocumentos"));
    grade_->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Nome do Documento"), QStringLiteral("Selecionar")});
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setContextMenuPolicy(Qt::CustomContextMenu);
    esquerda->addWidget(grade_, 1);

    auto* form = new QFormLayout;
    nome_ = new QLineEdit(this);
    nome_->setObjectName(QStringLiteral("NOME"));
    nome_->setMaxLength(50);
    codigo_ = new QLineEdit(this);
    codigo_->setObjectName(QStringLiteral("CODIGO"));
    // Four characters, the same bound codigoDoArquivo uses for a code taken from a file name.
    codigo_->setMaxLength(4);
    vencimento_ = new QDateEdit(this);
    vencimento_->setObjectName(QStringLiteral("VENCIMENTO"));
    vencimento_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    vencimento_->setCalendarPopup(true);
    // The minimum date, shown blank, stands for "no due date"; doFormulario turns it into an
    // invalid QDate.
    vencimento_->setSpecialValueText(QStringLiteral(" "));
    vencimento_->setMinimumDate(QDate(1900, 1, 1));
    auto* linhaNome = new QHBoxLayout;
    linhaNome->addWidget(nome_, 1);
    nomes_ = new QToolButton(this);
    nomes_->setText(QStringLiteral("..."));
    nomes_->setPopupMode(QToolButton::InstantPopup);
    linhaNome->addWidget(nomes_);
    form->addRow(QStringLiteral("Nome do Documento"), linhaNome);
    form->addRow(QStringLiteral("Codigo"), codigo_);
    form->addRow(QStringLiteral("Vencimento"), vencimento_);
    esquerda->addLayout(form);

    // Each button is kept in botoes_ and found later by its caption through botao(), so a caption
    // change must be matched there and in atualizaBotoes.
    auto criaBotao = [this](const QString& texto, const QString& dica, void (TBancoImagens::*acao)(), QLayout* onde) {
        auto* b = new QPushButton(texto, this);
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
        onde->addWidget(b);
        botoes_.push_back(b);
        return b;
    };
    auto* edicao = new QHBoxLayout;
    criaBotao(QStringLiteral("Incluir Imagem"), {}, &TBancoImagens::incluir, edicao);
    criaBotao(QStringLiteral("Excluir"), {}, &TBancoImagens::excluir, edicao);
    criaBotao(QStringLiteral("Gravar Imagem"), {}, &TBancoImagens::gravar, edicao);
    criaBotao(QStringLiteral("Cancelar Imagem"), {}, &TBancoImagens::cancelar, edicao);
    esquerda->addLayout(edicao);
    rotuloEstado_ = new QLabel(QStringLiteral("Navegando..."), this);
    esquerda->addWidget(rotuloEstado_);

    auto* fontes = new QHBoxLayout;
    criaBotao(QStringLiteral("Arquivo"), QStringLiteral("Incluir Imagem de Arquivo"), &TBancoImagens::deArquivo, fontes);
    criaBotao(QStringLiteral("Scanner"), QStringLiteral("Scannear"), &TBancoImagens::deScanner, fontes);
    criaBotao(QStringLiteral("Copiar Mem."), QStringLiteral("Copiar da Memoria"), &TBancoImagens::daMemoria, fontes);
    criaBotao(QStringLiteral("Fotografar"), {}, &TBancoImagens::fotografar, fontes);
    criaBotao(QStringLiteral("Imprimir"), {}, &TBancoImagens::imprimir, fontes);
    esquerda->addLayout(fontes);
    auto* opcoes = new QVBoxLayout;
    paisagem_ = new QCheckBox(QStringLiteral("Imprimir em modo paisagem"), this);
    redimensionar_ = new QCheckBox(QStringLiteral("Redimensionar Imagem para caber"), this);
    redimensionar_->setChecked(true);
    cabecalho_ = new QCheckBox(QStringLiteral("Imprimir Com Cabeçalio da Empresa"), this);
    for (QCheckBox* c : {paisagem_, redimensionar_, cabecalho_}) opcoes->addWidget(c);
    esquerda->addLayout(opcoes);
    raiz->addLayout(esquerda, 2);

    auto* direita = new QVBoxLayout;
    auto* ferramentas = new QHBoxLayout;
    criaBotao(QStringLiteral("Auditoria"), QStringLiteral("Auditoria de Procedimento Conta"), &TBancoImagens::auditoria, ferramentas);
    criaBotao(QStringLiteral("Expandir"), QStringLiteral("Expandir Imagem/Imagem Normal"), nullptr, ferramentas);
    criaBotao(QStringLiteral("Copiar"), QStringLiteral("Copiar imagem para Area de Transferencia"), &TBancoImagens::copiaParaMemoria, ferramentas);
    criaBotao(QStringLiteral("Colar"), QStringLiteral("Colar"), &TBancoImagens::daMemoria, ferramentas);
    criaBotao(QStringLiteral("Tela Cheia"), QStringLiteral("Tela Cheia"), &TBancoImagens::telaCheia, ferramentas);
    criaBotao(QStringLiteral("<"), QStringLiteral("Registro Anterior"), nullptr, ferramentas);
    criaBotao(QStringLiteral(">"), QStringLiteral("Registros Posterior"), nullptr, ferramentas);
    direita->addLayout(ferramentas);

    paginas_ = new QTabWidget(this);
    visor_ = new QStackedWidget(this);
    auto* rolagem = new QScrollArea(this);
    imagem_ = new QLabel(this);
    imagem_->setObjectName(QStringLiteral("visorImagem"));
    imagem_->setAlignment(Qt::AlignCenter);
    imagem_->setMinimumSize(200, 200);
    rolagem->setWidget(imagem_);
    rolagem->setWidgetResizable(true);
    visor_->addWidget(rolagem);
    pdfDoc_ = new QPdfDocument(this);
    pdf_ = new QPdfView(this);
    pdf_->setDocument(pdfDoc_);
    pdf_->setPageMode(QPdfView::PageMode::MultiPage);
    pdf_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    visor_->addWidget(pdf_);
    icone_ = new QLabel(this);
    icone_->setAlignment(Qt::AlignCenter);
    visor_->addWidget(icone_);
    paginas_->addTab(visor_, QStringLiteral("Imagem Individual"));
    miniaturas_ = new QListWidget(this);
    miniaturas_->setViewMode(QListView::IconMode);
    miniaturas_->setIconSize(QSize(128, 128));
    miniaturas_->setResizeMode(QListView::Adjust);
    paginas_->addTab(miniaturas_, QStringLiteral("Lista de Imagens"));
    observacoes_ = new QPlainTextEdit(this);
    observacoes_->setObjectName(QStringLiteral("DESCRICAO"));
    paginas_->addTab(observacoes_, QStringLiteral("Observações"));
    direita->addWidget(paginas_, 1);
    raiz->addLayout(direita, 3);

    // The tool buttons without a method of their own.
    botao(QStringLiteral("Expandir"))->disconnect();
    // The disconnect above removes the criaBotao connection made with a null action, so a click
    // reaches only this lambda. Toggling expansion redraws the current document.
    connect(botao(QStringLiteral("Expandir")), &QPushButton::clicked, this, [this] {
        expandida_ = !expandida_;
        mostraAtual();
    });
    botao(QStringLiteral("<"))->disconnect();
    // move clamps at both ends of the list, so the arrows stop at the first and last rows.
    connect(botao(QStringLiteral("<")), &QPushButton::clicked, this, [this] { move(-1); });
    botao(QStringLiteral(">"))->disconnect();
    connect(botao(QStringLiteral(">")), &QPushButton::clicked, this, [this] { move(1); });

    // Moving to another row while inserting or editing returns to Navegando without storing the
    // form.
    connect(grade_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (preenchendo_) return;
        if (estado_ != Estado::Navegando) defineEstado(Estado::Navegando);
        mostraAtual();
    });
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int i) {
        // Thumbnails are built only when their tab is shown, because each one reads the document's
        // content.
        if (paginas_->widget(i) == miniaturas_) preencheMiniaturas();
    });
    // "Selecionar" in the grid and on the thumbnails is one tick per document.
    connect(grade_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the tick column matters. Rows and thumbnails are matched by document number, not by
        // position.
        if (preenchendo_ || sincronizando_ || item->column() != 2) return;
        if (item->row() < 0 || item->row() >= static_cast<int>(docs_.size())) return;
        marcaMiniatura(docs_[item->row()].numero, item->checkState());
    });
    connect(miniaturas_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (sincronizando_) return;
        // Each thumbnail item carries its document number in Qt::UserRole.
        marcaNaGrade(item->data(Qt::UserRole).toInt(), item->checkState());
    });
    auto editou = [this] {
        // The first user change to a shown document enters Editando, and only with the right to
        // alter. dateChanged and textChanged also fire on programmatic fills, which preenchendo_
        // filters out.
        if (!preenchendo_ && estado_ == Estado::Navegando && atual() && pode('A')) defineEstado(Estado::Editando);
    };
    connect(nome_, &QLineEdit::textEdited, this, editou);
    connect(codigo_, &QLineEdit::textEdited, this, editou);
    connect(vencimento_, &QDateEdit::dateChanged, this, editou);
    connect(observacoes_, &QPlainTextEdit::textChanged, this, editou);
}

void TBancoImagens::montaMenus() {
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("&Abrir Arquivo (Exibir por exmplo um PDF)"), this, &TBancoImagens::abrirArquivo);
    menu->addAction(QStringLiteral("Enviar por &Email"), this, &TBancoImagens::enviarEmail);
    menu->addAction(QStringLiteral("&Exportar para Arquivo"), this, &TBancoImagens::exportarArquivo);
    menu->addAction(QStringLiteral("Exportar tudo"), this, &TBancoImagens::exportarTudo);
    menu->addAction(QStringLiteral("Importar Imagens"), this, &TBancoImagens::importarImagens);
    menu->addAction(QStringLiteral("&Limpar Conteudo do Objeto/Imagem"), this, &TBancoImagens::limparConteudo);
    // One menu serves both the grid and the viewer, positioned at the click point of whichever was
    // clicked.
    connect(grade_, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(grade_->viewport()->mapToGlobal(p)); });
    visor_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(visor_, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) { menu->popup(visor_->mapToGlobal(p)); });
    auto* nomes = new QMenu(this);
    // The name is captured by value, so each action keeps its own text after the loop.
    for (const QString& n : kNomesProntos) nomes->addAction(n, this, [this, n] { escolheNomePronto(n); });
    nomes_->setMenu(nomes);
}

QStringList TBancoImagens::nomesProntos() const { return kNomesProntos; }

QPushButton* TBancoImagens::botao(const QString& texto) const {
    for (QPushButton* b : botoes_)
        if (b->text() == texto) return b;
    return nullptr;
}

// The bank is created on first use and cached. The result is null when there is no getter or the
// getter yields no attachment, and callers must test for that.
BancoDocumentos* TBancoImagens::banco() {
    if (!banco_) {
        fb::Attachment* att = imagens_ ? imagens_() : nullptr;
        if (!att) return nullptr;
        banco_ = std::make_unique<BancoDocumentos>(*att, contexto_.dados.usuarioEmUso());
    }
    return banco_.get();
}

void TBancoImagens::erro(const QString& texto) { contexto_.mensagens.show(Kind::Error, texto); }

// Returns true only when the action ran to the end. RegraDocumento shows its own message; any
// other exception goes to the window's trataErro when set, and otherwise its what() text is shown.
bool TBancoImagens::executa(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const RegraDocumento& e) {
        erro(e.mensagem());
    } catch (const std::exception& e) {
        if (contexto_.trataErro) contexto_.trataErro(e);
        else erro(QString::fromUtf8(e.what()));
    }
    return false;
}

// An administrator may do everything. Otherwise the codes map to insert, alter, delete and print
// rights, and an unknown code is refused.
bool TBancoImagens::pode(char operacao) const {
    if (contexto_.dados.administrador()) return true;
    const data::DireitoAcesso& d = contexto_.direitos;
    switch (operacao) {
        case 'I': return d.podeIncluir();
        case 'A': return d.podeAlterar();
        case 'E': return d.podeExcluir();
        case 'P': return d.podeImprimir();
    }
    return false;
}

void TBancoImagens::abre(const ConsultaDocumentos& consulta) {
    consulta_ = consulta;
    defineEstado(Estado::Navegando);
    recarrega();
}

// An empty query makes the panel count as closed, so insert, import and the content buttons are
// disabled.
void TBancoImagens::fecha() {
    consulta_ = {};
    docs_.clear();
    defineEstado(Estado::Navegando);
    preencheGrade();
    mostraAtual();
}

void TBancoImagens::recarrega() {
    // The selection is remembered by document number and restored after the list is rebuilt.
    const std::optional<Documento> antes = atual();
    docs_.clear();
    executa([this] {
        BancoDocumentos* b = banco();
        // A missing bank is raised as a rule, so the user sees the configuration hint instead of
        // an empty grid.
        if (!b) throw RegraDocumento(QStringLiteral("O banco de imagens não está configurado (config.ini, [sgbd] imagens)."));
        // Nothing is listed unless the query is the general archive or names at least one key.
        if (consulta_.arquivoGeral || !consulta_.chaves.isEmpty()) docs_ = b->lista(consulta_);
    });
    preencheGrade();
    if (antes) selecionaNumero(antes->numero);
    mostraAtual();
    // The signal is emitted even when loading failed, leaving an empty list.
    emit listaMudou();
}

QStringList TBancoImagens::categorias() {
    QStringList out;
    executa([&] {
        if (BancoDocumentos* b = banco()) out = b->categorias();
    });
    return out;
}

void TBancoImagens::preencheGrade() {
    // While rows are rebuilt, selection and edit handlers stay silent. Because of that, the
    // selectRow(0) inside does not refresh the form, and callers run mostraAtual themselves.
    preenchendo_ = true;
    grade_->setRowCount(static_cast<int>(docs_.size()));
    for (int i = 0; i < static_cast<int>(docs_.size()); ++i) {
        const Documento& d = docs_[i];
        grade_->setItem(i, 0, new QTableWidgetItem(d.data.toString(QStringLiteral("dd/MM/yyyy"))));
        grade_->setItem(i, 1, new QTableWidgetItem(d.nome));
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Every reload starts with all tick boxes cleared.
        sel->setCheckState(Qt::Unchecked);
        grade_->setItem(i, 2, sel);
    }
    if (!docs_.empty()) grade_->selectRow(0);
    preenchendo_ = false;
    // The old thumbnails are dropped. They are rebuilt now if their tab is visible, otherwise when
    // it is opened.
    miniaturas_->clear();
    if (paginas_->currentWidget() == miniaturas_) preencheMiniaturas();
    atualizaBotoes();
}

std::optional<Documento> TBancoImagens::atual() const {
    const int linha = grade_->currentRow();
    // A current row without an actual selection counts as no document.
    if (linha < 0 || linha >= static_cast<int>(docs_.size()) || grade_->selectionModel()->selectedRows().isEmpty())
        return std::nullopt;
    return docs_[linha];
}

void TBancoImagens::selecionaNumero(int numero) {
    for (int i = 0; i < static_cast<int>(docs_.size()); ++i)
        if (docs_[i].numero == numero) {
            grade_->selectRow(i);
            return;
        }
}

void TBancoImagens::marcaMiniatura(int numero, Qt::CheckState estado) {
    // The guard sets sincronizando_ for this scope and restores it on return, so the thumbnail
    // itemChanged handler does not echo the tick back to the grid.
    const QScopedValueRollback<bool> guarda(sincronizando_, true);
    for (int i = 0; i < miniaturas_->count(); ++i)
        if (QListWidgetItem* item = miniaturas_->item(i); item->data(Qt::UserRole).toInt() == numero)
            item->setCheckState(estado);
}

void TBancoImagens::marcaNaGrade(int numero, Qt::CheckState estado) {
    const QScopedValueRollback<bool> guarda(sincronizando_, true);
    for (int i = 0; i < static_cast<int>(docs_.size()); ++i)
        if (docs_[i].numero == numero && grade_->item(i, 2)) grade_->item(i, 2)->setCheckState(estado);
}

// Returns the ticked documents in grid order.
std::vector<Documento> TBancoImagens::selecionados() const {
    std::vector<Documento> out;
    for (int i = 0; i < static_cast<int>(docs_.size()); ++i)
        if (grade_->item(i, 2) && grade_->item(i, 2)->checkState() == Qt::Checked) out.push_back(docs_[i]);
    return out;
}

void TBancoImagens::move(int passo) {
    if (docs_.empty()) return;
    // With 5 documents on row 4, a step of +1 stays on row 4. With no current row (-1), a step of
    // -1 lands on row 0.
    const int linha = std::clamp(grade_->currentRow() + passo, 0, static_cast<int>(docs_.size()) - 1);
    grade_->selectRow(linha);
}

void TBancoImagens::mostraAtual() {
    // While inserting, the form keeps what the user typed and the viewer stays empty.
    const std::optional<Documento> d = estado_ == Estado::Incluindo ? std::nullopt : atual();
    preenchendo_ = true;
    if (estado_ != Estado::Incluindo) {
        nome_->setText(d ? d->nome : QString());
        codigo_->setText(d ? d->codigo : QString());
        vencimento_->setDate(d && d->vencimento.isValid() ? d->vencimento : vencimento_->minimumDate());
        observacoes_->setPlainText(d ? d->descricao : QString());
    }
    preenchendo_ = false;
    // The viewer is reset first. A null imagemAtual_ keeps printing, copying and full-screen
    // disabled for PDFs and labels.
    imagemAtual_ = QImage();
    imagem_->clear();
    pdfDoc_->close();
    visor_->setCurrentIndex(0);
    // A size of 0 means the row has no content, so only the form is shown.
    if (!d || d->tamanho == 0 || !banco()) {
        atualizaBotoes();
        return;
    }
    const QString ext = d->extensao.toUpper();
    QByteArray bytes;
    // If reading fails, the bytes stay empty: a picture then fails to decode and the type label is
    // shown instead.
    executa([&] { bytes = banco()->conteudo(d->numero); });
    if (ext == QStringLiteral("PDF")) {
        // Shown from memory: no copy on disk that could go stale when the content changes.
        auto* buffer = new QBuffer(pdfDoc_);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        pdfDoc_->load(buffer);
        visor_->setCurrentWidget(pdf_);
    } else if (QImage img = QImage::fromData(bytes); !img.isNull()) {
        imagemAtual_ = img;
        // Unless expanded, the image is bounded to a 900×900 box keeping its aspect: 3000×2000
        // shows as 900×600, while 640×480 is left as it is.
        const QSize alvo = expandida_ ? img.size() : img.size().boundedTo(QSize(900, 900));
        imagem_->setPixmap(QPixmap::fromImage(img.scaled(alvo, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        visor_->setCurrentIndex(0);
    } else {
        // An empty extension is labelled as JPG, the same default ehImagem uses.
        icone_->setText(textoDoTipo(ext.isEmpty() ? QStringLiteral("JPG") : ext) + QStringLiteral("\n") + d->nome);
        visor_->setCurrentWidget(icone_);
    }
    atualizaBotoes();
}

void TBancoImagens::preencheMiniaturas() {
    // A thumbnail list as long as the grid is taken as current. preencheGrade clears it on each
    // reload, which forces a rebuild.
    if (miniaturas_->count() == static_cast<int>(docs_.size()) || !banco()) return;
    const QScopedValueRollback<bool> guarda(sincronizando_, true);
    miniaturas_->clear();
    for (int i = 0; i < static_cast<int>(docs_.size()); ++i) {
        const Documento& d = docs_[i];
        auto* item = new QListWidgetItem(d.nome, miniaturas_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tick state is copied from the grid, so both views start the same.
        item->setCheckState(grade_->item(i, 2) ? grade_->item(i, 2)->checkState() : Qt::Unchecked);
        item->setData(Qt::UserRole, d.numero);
        // Only picture documents with content get an icon; the others are listed by name alone.
        if (!ehImagem(d.extensao) || d.tamanho == 0) continue;
        QByteArray bytes;
        executa([&] { bytes = banco()->conteudo(d.numero); });
        QBuffer buffer(&bytes);
        QImageReader leitor(&buffer);
        const QSize tamanho = leitor.size();
        // The reader decodes straight at thumbnail size: a 4000×3000 picture is read as 128×96,
        // without decoding it whole.
        if (tamanho.isValid()) leitor.setScaledSize(tamanho.scaled(128, 128, Qt::KeepAspectRatio));
        const QImage mini = leitor.read();
        if (!mini.isNull()) item->setIcon(QIcon(QPixmap::fromImage(mini)));
    }
}

void TBancoImagens::defineEstado(Estado e) {
    estado_ = e;
    rotuloEstado_->setText(e == Estado::Incluindo ? QStringLiteral("Incluindo...")
                           : e == Estado::Editando ? QStringLiteral("Editando...")
                                                   : QStringLiteral("Navegando..."));
    atualizaBotoes();
}

void TBancoImagens::atualizaBotoes() {
    // The panel counts as open under the same condition recarrega uses to list documents.
    const bool aberto = consulta_.arquivoGeral || !consulta_.chaves.isEmpty();
    const bool navegando = estado_ == Estado::Navegando;
    const bool temAtual = atual().has_value();
    auto liga = [this](const QString& t, bool on) {
        if (QPushButton* b = botao(t)) b->setEnabled(on);
    };
    liga(QStringLiteral("Incluir Imagem"), aberto && navegando && pode('I'));
    liga(QStringLiteral("Excluir"), navegando && temAtual && pode('E'));
    liga(QStringLiteral("Gravar Imagem"), !navegando);
    liga(QStringLiteral("Cancelar Imagem"), !navegando);
    // Content buttons need an open panel plus either an insert in progress with the insert right,
    // or a selected document with the alter right.
    const bool recebe = aberto && ((estado_ == Estado::Incluindo && pode('I')) || (temAtual && pode('A')));
    for (const char* t : {"Arquivo", "Scanner", "Copiar Mem.", "Colar", "Fotografar"}) liga(QString::fromUtf8(t), recebe);
    // Printing needs a decoded picture on screen; PDFs and type labels leave it off.
    liga(QStringLiteral("Imprimir"), !imagemAtual_.isNull());
    const bool editavel = estado_ == Estado::Incluindo || (temAtual && pode('A'));
    for (QWidget* w : {static_cast<QWidget*>(nome_), static_cast<QWidget*>(codigo_), static_cast<QWidget*>(vencimento_),
                       static_cast<QWidget*>(nomes_)})
        w->setEnabled(editavel);
    observacoes_->setReadOnly(!editavel);
}

Documento TBancoImagens::doFormulario() const {
    // Editing starts from the selected document, which keeps its number and stored fields;
    // inserting starts from a blank one.
    Documento d = estado_ == Estado::Incluindo ? Documento{} : atual().value_or(Documento{});
    d.nome = nome_->text().trimmed().toUpper();
    d.codigo = codigo_->text().trimmed();
    // The blank minimum date is stored as an invalid date, meaning no due date.
    d.vencimento = vencimento_->date() == vencimento_->minimumDate() ? QDate() : vencimento_->date();
    d.descricao = observacoes_->toPlainText();
    if (estado_ == Estado::Incluindo) {
        d.data = QDate::currentDate();
        // In the general archive a new document takes the chosen category as ARQUIVO and the code
        // as TIPO. Elsewhere TIPO is the first key of the query.
        if (consulta_.arquivoGeral) {
            d.arquivo = consulta_.categoria;
            d.tipo = consulta_.codigo;
        } else {
            d.tipo = consulta_.chaves.value(0);
        }
    }
    return d;
}

void TBancoImagens::incluir() {
    // The same conditions that enable the button, checked again because the method is also reached
    // from escolheNomePronto.
    if (!pode('I') || !(consulta_.arquivoGeral || !consulta_.chaves.isEmpty())) return;
    defineEstado(Estado::Incluindo);
    // Clearing the form must not count as a user edit.
    preenchendo_ = true;
    nome_->clear();
    codigo_->clear();
    vencimento_->setDate(vencimento_->minimumDate());
    observacoes_->clear();
    preenchendo_ = false;
    imagem_->clear();
    imagemAtual_ = QImage();
    nome_->setFocus();
    atualizaBotoes();
}

void TBancoImagens::gravar() {
    if (estado_ == Estado::Navegando) return;
    const Documento d = doFormulario();
    int numero = d.numero;
    const bool ok = executa([&] {
        // A new row is stored with no content, and its number is kept so it can be reselected
        // after the reload.
        if (estado_ == Estado::Incluindo) numero = banco()->inclui(d, {});
        else banco()->altera(d);
    });
    if (!ok) return;
    defineEstado(Estado::Navegando);
    recarrega();
    selecionaNumero(numero);
}

void TBancoImagens::cancelar() {
    defineEstado(Estado::Navegando);
    mostraAtual();
}

void TBancoImagens::excluir() {
    const std::optional<Documento> d = atual();
    if (!d || !pode('E') || estado_ != Estado::Navegando) return;
    // Nothing is deleted unless the user confirms.
    if (!contexto_.mensagens.ask(Kind::Warning, kExcluirRegistro)) return;
    if (executa([&] { banco()->exclui(d->numero); })) recarrega();
}

bool TBancoImagens::recebeConteudo(const QByteArray& conteudo, const QString& extensao, const QString& codigo) {
    const bool incluindo = estado_ == Estado::Incluindo;
    // Inserting needs the insert right. Replacing content needs a selected document and the alter
    // right.
    if (incluindo ? !pode('I') : (!atual() || !pode('A'))) return false;
    Documento d = doFormulario();
    // A code taken from the file name fills CODIGO only when the form left it empty.
    if (!codigo.isEmpty() && d.codigo.isEmpty()) d.codigo = codigo;
    int numero = d.numero;
    const bool ok = executa([&] {
        if (d.nome.isEmpty()) throw RegraDocumento(kDescrevaPrimeiro);
        if (auto e = validaNomeDocumento(d.nome)) throw RegraDocumento(*e);
        // Only the size is checked here. Because the size is over the limit, recusaArquivo returns
        // its size message, so the optional always holds a value.
        if (conteudo.size() > limiteDeTamanho(contexto_.dados.config()))
            throw RegraDocumento(*recusaArquivo(d.nome, conteudo.size(), conteudo.left(64), limiteDeTamanho(contexto_.dados.config())));
        d.extensao = extensao;
        if (incluindo) {
            numero = banco()->inclui(d, conteudo);
        } else {
            // In Editando, the pending form changes are stored before the new content. In
            // Navegando, only the content is replaced.
            if (estado_ == Estado::Editando) banco()->altera(d);
            banco()->defineConteudo(d.numero, conteudo, extensao);
        }
    });
    if (!ok) return false;
    defineEstado(Estado::Navegando);
    recarrega();
    selecionaNumero(numero);
    return true;
}

namespace banco_imagens_detalhe {
bool semNome(const QLineEdit* nome) { return nome->text().trimmed().isEmpty(); }
}  // namespace banco_imagens_detalhe

void TBancoImagens::deArquivo() {
    // The name is checked before the file dialog opens, so the user never picks a file only to
    // have it refused for the name.
    if (semNome(nome_)) return erro(kDescrevaPrimeiro);
    if (auto e = validaNomeDocumento(nome_->text().trimmed())) return erro(*e);
    const QString caminho = escolheArquivo_();
    if (caminho.isEmpty()) return;
    // leArquivoDocumento applies the size limit from config.ini, and its error text is shown as it
    // comes.
    const ArquivoLido lido = leArquivoDocumento(caminho, limiteDeTamanho(contexto_.dados.config()));
    if (!lido.ok()) return erro(lido.erro);
    recebeConteudo(lido.conteudo, lido.extensao, lido.codigo);
}

void TBancoImagens::deScanner() {
    if (semNome(nome_)) return erro(kDescrevaPrimeiro);
    // SANE is loaded at the first scan, not when every host window opens.
    if (!scanner_) scanner_ = scannerDoSistema();
    if (!scanner_->instalado()) return erro(kScannerNaoInstalado);
    const QStringList fontes = scanner_->fontes();
    if (fontes.isEmpty()) return erro(kNenhumScanner);
    // A single source is used without asking. With several, the user picks one, and cancelling
    // shows kCancelado.
    QString fonte = fontes.first();
    if (fontes.size() > 1) {
        bool ok = false;
        fonte = QInputDialog::getItem(this, QStringLiteral("Scanner"), QStringLiteral("Fonte"), fontes, 0, false, &ok);
        if (!ok || fonte.isEmpty()) return erro(kCancelado);
    }
    const PaginaDigitalizada p = scanner_->digitaliza(fonte);
    if (!p.erro.isEmpty()) return erro(p.erro);
    // The scanned page is always stored as JPEG with EXTENSAO "JPG".
    recebeConteudo(jpegDe(p.imagem), QStringLiteral("JPG"));
}

void TBancoImagens::daMemoria() {
    // The window's own image area is used when one is set, otherwise the system clipboard. With no
    // image there, nothing happens and no name is asked for.
    const QImage img = area_ ? area_->imagem() : QApplication::clipboard()->image();
    if (img.isNull()) return;
    if (semNome(nome_)) return erro(kDescrevaPrimeiro);
    recebeConteudo(jpegDe(img), QStringLiteral("JPG"));
}

void TBancoImagens::copiaParaMemoria() {
    if (imagemAtual_.isNull()) return;
    if (area_) area_->defineImagem(imagemAtual_);
    else QApplication::clipboard()->setImage(imagemAtual_);
}

void TBancoImagens::fotografar() {
    if (semNome(nome_)) return erro(kDescrevaPrimeiro);
    // The device is remembered in the installation's config.ini.
    if (caminhoConfig_.isEmpty()) caminhoConfig_ = data::localizaArquivoConfig(QStringLiteral("config.ini"));
    TWebCam janela(criaCamera_(), contexto_.mensagens, caminhoConfig_, this);
    // Each shot is offered for storage, and the dialog closes only when it is stored, so a refused
    // photo leaves the camera open. Capturing the dialog by reference holds because exec blocks
    // until it closes.
    connect(&janela, &TWebCam::fotografada, this, [this, &janela](const QByteArray& jpeg) {
        if (recebeConteudo(jpeg, QStringLiteral("JPG"))) janela.accept();
    });
    janela.exec();
}

void TBancoImagens::escolheNomePronto(const QString& pronto) {
    // "&FOTO" becomes "FOTO"; the other names have no "&".
    const QString nome = QString(pronto).remove(u'&');
    for (const Documento& d : docs_)
        if (d.nome == nome && estado_ == Estado::Navegando) {
            selecionaNumero(d.numero);
            return;
        }
    // incluir refuses without the right or an open query. The state then stays Navegando, and
    // nothing more is done.
    if (estado_ == Estado::Navegando) incluir();
    if (estado_ == Estado::Navegando) return;
    nome_->setText(nome);
    // The photo entry goes straight on to picking a file for the new document.
    if (pronto == QStringLiteral("&FOTO")) deArquivo();
}

void TBancoImagens::importarImagens() {
    if (!pode('I') || !(consulta_.arquivoGeral || !consulta_.chaves.isEmpty())) return;
    // The folder comes from user.ini, or from a picker when unset. Cancelling the picker shows how
    // to set the path in the ini file.
    QString pasta = pastaDeImportacao(contexto_.dados.userIni());
    if (pasta.isEmpty()) pasta = escolhePasta_();
    if (pasta.isEmpty()) return erro(kSemCaminhoDeImagens);
    // The imported documents take the same TIPO a new document would: the code in the general
    // archive, the first key elsewhere.
    const QString chave = consulta_.arquivoGeral ? consulta_.codigo : consulta_.chaves.value(0);
    ResultadoImportacaoPasta r;
    // The listed count seeds the "PAGINA NÚMERO" numbering.
    executa([&] { r = importaPasta(*banco(), pasta, chave, static_cast<int>(docs_.size()), limiteDeTamanho(contexto_.dados.config())); });
    // The list is reloaded even after an error, because files stored before it remain in the bank.
    recarrega();
    // An empty folder or a stopped run is shown as an error; a full run as information.
    contexto_.mensagens.show(r.vazia || !r.erro.isEmpty() ? Kind::Error : Kind::Information, r.mensagem(pasta));
}

void TBancoImagens::exportarArquivo() {
    const std::optional<Documento> d = atual();
    if (!d) return;
    // The suggested file name comes from the document's name and extension.
    const QString destino = escolheDestino_(nomeDeArquivo(d->nome, d->extensao));
    if (destino.isEmpty()) return;
    executa([&] {
        // gravaArquivo reports failure as text, and an empty text means success.
        const QString e = gravaArquivo(destino, banco()->conteudo(d->numero));
        if (!e.isEmpty()) throw RegraDocumento(e);
    });
}

void TBancoImagens::exportarTudo() {
    if (docs_.empty()) return;
    const QString pasta = escolhePasta_();
    if (pasta.isEmpty()) return;
    // The ticked documents are exported, or all listed ones when none is ticked.
    std::vector<Documento> escolhidos = selecionados();
    if (escolhidos.empty()) escolhidos = docs_;
    QStringList escritos;
    if (executa([&] { escritos = exportaTodos(*banco(), escolhidos, pasta); }))
        contexto_.mensagens.show(Kind::Information, QStringLiteral("%1 documento(s) exportado(s) para %2").arg(escritos.size()).arg(pasta));
}

void TBancoImagens::abrirArquivo() {
    const std::optional<Documento> d = atual();
    if (!d || d->tamanho == 0) return;
    // Content with a program extension is opened only after the user confirms.
    if (tipoExecutavel(d->extensao) &&
        !contexto_.mensagens.ask(Kind::Warning, QStringLiteral("O documento é um programa ou script (%1).\rAbrir assim mesmo?").arg(d->extensao)))
        return;
    executa([&] {
        // A working copy is written to disk and handed to the desktop's default application for
        // its type.
        const QString copia = copiaDeTrabalho(*d, banco()->conteudo(d->numero), QStringLiteral("abertos"));
        if (!abreExterno_(copia)) throw RegraDocumento(QStringLiteral("Não foi possível abrir ") + copia);
    });
}

void TBancoImagens::enviarEmail() {
    const std::optional<Documento> d = atual();
    if (!d) return;
    const std::optional<QString> destino = pedeTexto_(QStringLiteral("email do destinatario"), QStringLiteral("email..."));
    if (!destino) return;
    const bool ok = executa([&] {
        // The empty-address check sits inside executa so it is shown as a rule message.
        if (destino->trimmed().isEmpty()) throw RegraDocumento(kClienteSemEmail);
        EmailDocumento e;
        e.usuario = contexto_.dados.usuarioEmUso();
        e.destinatario = *destino;
        e.razaoSocial = contexto_.dados.empresa().texto(QStringLiteral("RAZAOSOCIAL"));
        e.descricao = d->descricao;
        e.anexo = copiaDeTrabalho(*d, banco()->conteudo(d->numero), QStringLiteral("pdf"));
        // The e-mail is only queued. The "Concluído" message means the row was written to the
        // outbox.
        enfileiraEmailDocumento(contexto_.dados.fatura(), e);
    });
    if (ok) contexto_.mensagens.show(Kind::Information, kEnvioConcluido);
}

void TBancoImagens::limparConteudo() {
    const std::optional<Documento> d = atual();
    if (!d || !pode('A')) return;
    // Clearing the content needs the alter right and is followed by a reload, since the row's size
    // changes.
    if (executa([&] { banco()->limpaConteudo(d->numero); })) recarrega();
}

void TBancoImagens::imprimir() {
    if (imagemAtual_.isNull()) return;
    QPrinter impressora(QPrinter::HighResolution);
    // The orientation is set from the check box before the dialog, which may still change it.
    impressora.setPageOrientation(paisagem_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    QPainter p(&impressora);
    QRect area = p.viewport();
    if (cabecalho_->isChecked()) {
        const QString empresa = contexto_.dados.empresa().texto(QStringLiteral("RAZAOSOCIAL"));
        QFont f = p.font();
        f.setBold(true);
        f.setItalic(true);
        p.setFont(f);
        // The heading band is 1/20 of the page height, followed by a gap of 1/50. On a 6000-pixel
        // page the picture starts about 300 + 120 pixels below the top.
        const QRect titulo(area.left(), area.top(), area.width(), area.height() / 20);
        p.drawText(titulo, Qt::AlignLeft | Qt::AlignVCenter, empresa);
        area.setTop(titulo.bottom() + area.height() / 50);
    }
    QSize tamanho = imagemAtual_.size();
    // With "Redimensionar" ticked, the picture is scaled to fit the area left, keeping its aspect.
    if (redimensionar_->isChecked() || !area.size().expandedTo(tamanho).isValid()) tamanho.scale(area.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(area.topLeft(), tamanho), imagemAtual_);
}

void TBancoImagens::telaCheia() {
    if (imagemAtual_.isNull()) return;
    QDialog d(this);
    d.setWindowTitle(nome_->text());
    auto* l = new QVBoxLayout(&d);
    auto* rolagem = new QScrollArea(&d);
    auto* rotulo = new QLabel(&d);
    // The picture is shown at full size inside a scroll area, without scaling.
    rotulo->setPixmap(QPixmap::fromImage(imagemAtual_));
    rolagem->setWidget(rotulo);
    l->addWidget(rolagem);
    d.showMaximized();
    d.exec();
}

void TBancoImagens::auditoria() {
    const std::optional<Documento> d = atual();
    if (!d) return;
    data::DadosAuditoria a;
    // The creator and editor user numbers become text, or empty when absent.
    a.criador = d->user1 ? QString::number(*d->user1) : QString();
    a.editor = d->user2 ? QString::number(*d->user2) : QString();
    a.dataInclusao = d->data1.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    a.dataEdicao = d->data2.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    executa([&] {
        // MostraAuditoria reads the audit text from the main database. A SemDados result is shown
        // as a warning, anything else as information.
        const data::MensagemAuditoria m = data::MostraAuditoria(contexto_.dados.fatura(), a);
        contexto_.mensagens.show(m.tipo == data::MensagemAuditoria::Tipo::SemDados ? Kind::Warning : Kind::Information, m.texto);
    });
}

}  // namespace documents
