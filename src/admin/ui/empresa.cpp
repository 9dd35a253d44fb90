/*
 * Company-data window: a "Cadastro da Empresa" page of bound inputs over four inner tabs, plus a
 * "Parâmetros" tab, browsing the EMPRESAS rows in code order. Each bound input is named "w_" plus
 * its column, and its column is added to colunas_ as it is built. mostraAtual, defineEdicao and
 * gravar walk that list and find each widget by name. Saving writes the typed columns through
 * gravaEmpresa and then reloads the session's company. The street type, the two report colours and
 * the logo sit outside the list and are read and written by hand, the logo as the bytes in logo_.
 */
#include "admin/ui/empresa.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/ui/aba_parametros.h"
#include "admin/ui/grade_atividades.h"
#include "admin/gravacao_empresa.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/cores_empresa.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "ui/consulta/consultas.h"
#include "ui/edit_mascarado.h"
#include "ui/marca_campos.h"
#include "ui/vinculo_campo.h"

namespace admin {

namespace {

// The UF items. buscaMunicipio takes the first two letters of the shown text, so "SP - SÃO PAULO"
// gives "SP".
const QStringList kEstados{
    "AC - ACRE", "AL - ALAGOAS", "AP - AMAPÁ", "AM - AMAZONAS", "BA - BAHIA", "CE - CEARÁ", "DF - DISTRITO FEDERAL",
    "ES - ESPÍRITO SANTO", "GO - GOIÁS", "MA - MARANHÃO", "MT - MATO GROSSO", "MS - MATO GROSSO DO SUL",
    "MG - MINAS GERAIS", "PA - PARÁ", "PB - PARAÍBA", "PR - PARANÁ", "PE - PERNAMBUCO", "PI - PIAUÍ",
    "RJ - RIO DE JANEIRO", "RN - RIO GRANDE DO NORTE", "RS - RIO GRANDE DO SUL", "RO - RONDÔNIA", "RR - RORAIMA",
    "SC - SANTA CATARINA", "SP - SÃO PAULO", "SE - SERGIPE", "TO - TOCANTINS"};

// The report colours offered: name and RGB.
const QList<QPair<QString, quint32>> kCoresRelatorio{
    {"Preto", 0x000000},   {"Marrom", 0x800000},  {"Verde", 0x008000},     {"Oliva", 0x808000},
    {"Azul Marinho", 0x000080}, {"Roxo", 0x800080}, {"Azul Petróleo", 0x008080}, {"Cinza", 0x808080},
    {"Prata", 0xC0C0C0},   {"Vermelho", 0xFF0000}, {"Lima", 0x00FF00},     {"Amarelo", 0xFFFF00},
    {"Azul", 0x0000FF},    {"Fúcsia", 0xFF00FF},  {"Água", 0x00FFFF},      {"Branco", 0xFFFFFF},
    {"Azul Claro", 0xA6CAF0}, {"Verde Claro", 0xC0DCC0}, {"Creme", 0xFFFBF0}};

// Each item shows a 14×14 swatch and the name. Its data is data::numeroDaCorRelatorio(rgb), the
// number that selecionaCor looks up and gravar stores, not the RGB value itself.
QComboBox* caixaDeCor(QWidget* pai, const QString& nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    for (const auto& [texto, rgb] : kCoresRelatorio) {
        QPixmap amostra(14, 14);
        amostra.fill(QColor::fromRgb(rgb));
        c->addItem(QIcon(amostra), texto, data::numeroDaCorRelatorio(rgb));
    }
    return c;
}

// Selects the stored colour number in a report colour box (a box stays as it is when the
// column is empty); a number not offered is added.
void selecionaCor(QComboBox* caixa, const QString& armazenado) {
    bool ok = false;
    // Text that isn't a whole number, an empty column included, returns here with the box
    // unchanged.
    const int numero = armazenado.trimmed().toInt(&ok);
    if (!ok) return;
    int i = caixa->findData(numero);
    if (i < 0) {
        // A stored number that no item carries is appended as "Cor N" and selected, so saving
        // without touching the box writes the same number back.
        caixa->addItem(QStringLiteral("Cor %1").arg(numero), numero);
        i = caixa->count() - 1;
    }
    caixa->setCurrentIndex(i);
}

}  // namespace

TEmpresa::TEmpresa(ui::ContextoJanela contexto, QuemSemeia estacao, fb::Attachment* financeiro, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), estacao_(std::move(estacao)), financeiro_(financeiro) {
    setWindowTitle(QStringLiteral("Dados da Empresa"));
    // The station data gets the user and the edit right before AbaParametros receives it below.
    estacao_.usuario = contexto_.dados.usuarioEmUso();
    estacao_.podeEditar = podeEditar();
    auto* layout = new QVBoxLayout(this);
    titulo_ = new QLabel(this);
    titulo_->setObjectName(QStringLiteral("razaoSocial"));
    QFont negrito = titulo_->font();
    negrito.setBold(true);
    titulo_->setFont(negrito);
    layout->addWidget(titulo_);
    paginas_ = new QTabWidget(this);
    paginas_->setTabPosition(QTabWidget::South);
    // criaCadastro builds the pages, fills colunas_ and creates the actions. marcaCampos, the
    // event filter and the Enter hookup below all depend on it having run.
    paginas_->addTab(criaCadastro(), QStringLiteral("Cadastro da Empresa"));
    parametros_ = new AbaParametros(contexto_, estacao_, paginas_);
    paginas_->addTab(parametros_, QStringLiteral("Parâmetros"));
    layout->addWidget(paginas_, 1);
    // The parameters tab is opened only while it is shown and closed on leaving it.
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int i) {
        if (paginas_->widget(i) == parametros_) parametros_->abre();
        else parametros_->fecha();
    });
    marcaCampos();
    // F1 in the "IBGE" field searches the municipalities.
    campo(QStringLiteral("CIDADEIBGE"))->installEventFilter(this);
    // Enter moves on to the next field (the memos keep it for their lines).
    for (const QString& c : colunas_)
        if (auto* e = qobject_cast<QLineEdit*>(campo(c)))
            connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // The code list and the street types must be loaded before the session's company can be
    // located.
    reabreLista();
    const auto codigo = contexto_.dados.empresa().inteiro(QStringLiteral("CODIGO"));
    // The index of the session's company in codigos_. A code not in the list gives -1 from
    // indexOf, which max turns into 0, the first company.
    atual_ = codigo ? std::max(0, int(codigos_.indexOf(int(*codigo)))) : 0;
    // With no companies, -1 makes mostraAtual clear every field and leaves "Alterar" disabled.
    if (codigos_.isEmpty()) atual_ = -1;
    mostraAtual();
}

// The marks of the field information (Ctrl+Alt+I): the company's columns, the street type
// from its list, the parameters' grid and remark, the economic activities.
void TEmpresa::marcaCampos() {
    fb::Attachment& fatura = contexto_.dados.fatura();
    // The two colour boxes carry no "w_" name, so they are linked to their columns explicitly.
    ui::campos::marca(paginas_->widget(0), fatura, QStringLiteral("EMPRESAS"),
                      {{corRelatorio_, QStringLiteral("CORRELATORIO")}, {corListras_, QStringLiteral("CORRELATORIO1")}});
    ui::campos::marcaLista(campo(QStringLiteral("LOGRADOURO")), QStringLiteral("CODIGO"), QStringLiteral("TISS11"));
    ui::campos::marcaGrade(parametros_->grade(), fatura, QStringLiteral("EMPRESACONFIG"),
                           {QStringLiteral("PARAMETRO"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"),
                            QStringLiteral("GRUPO")});
    if (auto* observacao = parametros_->findChild<QPlainTextEdit*>())
        ui::campos::marca(parametros_, fatura, QStringLiteral("EMPRESACONFIG"), {{observacao, QStringLiteral("TEXTO")}});
    // The activities grid exists only with a financial database, so it is marked only then.
    if (atividades_ && financeiro_)
        ui::campos::marcaGrade(atividades_->grade(), *financeiro_, QStringLiteral("CNES_EMPRESA"),
                               {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")});
}

bool TEmpresa::eventFilter(QObject* objeto, QEvent* evento) {
    // F1 in the IBGE field is consumed after the search. Every other event continues to the base
    // filter.
    if (objeto == campo(QStringLiteral("CIDADEIBGE")) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        buscaMunicipio();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The municipalities of the state shown in "UF" (the company being edited); the chosen one's
// code goes into the field. Only while editing, as the field takes nothing otherwise.
void TEmpresa::buscaMunicipio() {
    auto* ibge = qobject_cast<QLineEdit*>(campo(QStringLiteral("CIDADEIBGE")));
    auto* uf = qobject_cast<QComboBox*>(campo(QStringLiteral("UF")));
    if (!editando_ || !ibge || !uf) return;
    // "MG - MINAS GERAIS" becomes "MG". Free text typed into the editable box gives its first two
    // letters in upper case.
    const QString estado = uf->currentText().trimmed().left(2).toUpper();
    // The chosen code is cut to seven characters, the field's own maximum length.
    if (const auto codigo = ui::consulta::consultaMunicipio(contexto_, this, estado)) ibge->setText(codigo->left(7));
}

bool TEmpresa::podeEditar() const { return contexto_.dados.administrador() || contexto_.direitos.podeAlterar(); }

// Returns null for columns that have no "w_" widget, and every caller skips null.
QWidget* TEmpresa::campo(const QString& coluna) const { return findChild<QWidget*>(QStringLiteral("w_") + coluna); }

void TEmpresa::criaAcoes() {
    // Each action is kept in acoes_ under its name and added to the window.
    // WidgetWithChildrenShortcut makes its key work only while focus is inside this window.
    auto nova = [this](const QString& nome, const QString& texto, const QKeySequence& atalho, void (TEmpresa::*f)()) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QStringLiteral("acao") + nome);
        if (!atalho.isEmpty()) a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, f);
        addAction(a);
        acoes_.insert(nome, a);
        return a;
    };
    nova("Alterar", "Alterar", QKeySequence(Qt::CTRL | Qt::Key_E), &TEmpresa::alterar);
    nova("Gravar", "Gravar", QKeySequence(Qt::CTRL | Qt::Key_G), &TEmpresa::gravar);
    nova("Cancelar", "Cancelar", QKeySequence(Qt::Key_Escape), &TEmpresa::cancelar);
    // Previous and next have no shortcut, only the "-" and "+" buttons.
    nova("Anterior", "-", {}, &TEmpresa::anterior);
    nova("Proximo", "+", {}, &TEmpresa::proximo);
}

QWidget* TEmpresa::criaCadastro() {
    auto* pagina = new QWidget(this);
    auto* layout = new QVBoxLayout(pagina);
    auto* internas = new QTabWidget(pagina);
    internas->addTab(criaBasico(), QStringLiteral("Basico"));
    internas->addTab(criaInternet(), QStringLiteral("Internet e Outras Configurações"));
    internas->addTab(criaContabeis(), QStringLiteral("Dados Contábeis"));
    internas->addTab(criaMensagens(), QStringLiteral("Mensagens"));
    layout->addWidget(internas, 1);
    // The actions are created here, before the tool buttons below take them as default actions and
    // mirror their text and enabled state.
    criaAcoes();
    auto* botoes = new QHBoxLayout;
    for (const char* nome : {"Alterar", "Gravar", "Cancelar", "Anterior", "Proximo"}) {
        auto* b = new QToolButton(pagina);
        b->setDefaultAction(acoes_[nome]);
        b->setMinimumWidth(70);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    layout->addLayout(botoes);
    return pagina;
}

namespace {

// Builders of the bound inputs; each registers its column in `colunas`.
struct Formulario {
    // The page the inputs are created on. Callers may reparent an input afterwards, as criaBasico
    // and criaMensagens do.
    QWidget* pai;
    // The window's colunas_, so each builder's column lands in the list the window walks.
    QStringList& colunas;

    QLineEdit* texto(const QString& coluna, int tamanho) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("w_") + coluna);
        e->setMaxLength(tamanho);
        colunas << coluna;
        return e;
    }
    ui::EditMascarado* mascara(const QString& coluna, const QString& m) {
        auto* e = new ui::EditMascarado(m, pai);
        e->setObjectName(QStringLiteral("w_") + coluna);
        colunas << coluna;
        return e;
    }
    QLineEdit* data(const QString& coluna) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("w_") + coluna);
        // The property marks a date for ui::vinculo. The mask has day/month/year digits and '_'
        // for blanks.
        e->setProperty(ui::vinculo::kPropriedadeData, true);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(110);
        colunas << coluna;
        return e;
    }
    QLineEdit* letra(const QString& coluna) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("w_") + coluna);
        // One letter, upper-cased by the mask.
        e->setInputMask(QStringLiteral(">A;_"));
        e->setMaximumWidth(40);
        colunas << coluna;
        return e;
    }
    // A multi-line text; `tamanho` > 0 keeps it within a column of that many characters.
    QPlainTextEdit* memo(const QString& coluna, int tamanho = 0) {
        auto* e = new QPlainTextEdit(pai);
        e->setObjectName(QStringLiteral("w_") + coluna);
        colunas << coluna;
        if (tamanho > 0)
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, tamanho] {
                const QString texto = e->toPlainText();
                if (texto.size() <= tamanho) return;
                e->setPlainText(texto.left(tamanho));
                e->moveCursor(QTextCursor::End);
            });
        return e;
    }
    // An interface colour: typed in the colour notation, or chosen in the colour dialog.
    QWidget* cor(const QString& coluna, TEmpresa* janela) {
        // The colour text and its "..." button share one row. Only the text field is named and
        // listed as the column.
        auto* caixa = new QWidget(pai);
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(0, 0, 0, 0);
        auto* e = texto(coluna, 12);
        e->setParent(caixa);
        auto* escolhe = new QToolButton(caixa);
        escolhe->setText(QStringLiteral("..."));
        l->addWidget(e, 1);
        l->addWidget(escolhe);
        QObject::connect(escolhe, &QToolButton::clicked, janela, [janela, e] {
            // "..." first tries to enter edit state. Without the right, or with no company shown,
            // it returns before the dialog opens.
            if (!janela->editando()) janela->alterar();
            if (!janela->editando()) return;
            const auto atual = data::CorDoTexto(e->text());
            // Starts from the typed colour, or black when the text doesn't parse as a colour.
            const QColor c = QColorDialog::getColor(QColor::fromRgb(atual ? atual->rgb : 0), janela);
            // The alpha byte is masked off, so only the 24-bit RGB reaches textoDaCor.
            if (c.isValid()) e->setText(data::textoDaCor(c.rgb() & 0xFFFFFF));
        });
        return caixa;
    }
};

}  // namespace

QWidget* TEmpresa::criaBasico() {
    // The basic page scrolls, so the long form stays usable in a small window.
    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    auto* pagina = new QWidget(rolagem);
    rolagem->setWidget(pagina);
    Formulario f{pagina, colunas_};
    auto* layout = new QHBoxLayout(pagina);

    auto* gerais = new QGroupBox(QStringLiteral(" Dados Gerais "), pagina);
    auto* g = new QFormLayout(gerais);
    auto* razao = f.texto(QStringLiteral("RAZAOSOCIAL"), 50);
    razao->setParent(gerais);
    g->addRow(QStringLiteral("Razão Social"), razao);
    g->addRow(QStringLiteral("Apelido"), f.texto(QStringLiteral("APELIDO"), 20));
    auto* cnpj = f.mascara(QStringLiteral("CNPJ"), QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_"));
    g->addRow(QStringLiteral("CNPJ"), cnpj);
    // The street type is not in colunas_: reabreLista fills it, and mostraAtual and gravar handle
    // it by its trimmed code.
    auto* logradouro = new QComboBox(gerais);
    logradouro->setObjectName(QStringLiteral("w_LOGRADOURO"));
    g->addRow(QStringLiteral("Logradouro"), logradouro);
    g->addRow(QStringLiteral("Endereço"), f.texto(QStringLiteral("ENDERECO"), 60));
    g->addRow(QStringLiteral("Número"), f.texto(QStringLiteral("NUMERO"), 8));
    g->addRow(QStringLiteral("Bairro"), f.texto(QStringLiteral("BAIRRO"), 20));
    g->addRow(QStringLiteral("Cidade"), f.texto(QStringLiteral("CIDADE"), 20));
    auto* uf = new QComboBox(gerais);
    uf->setObjectName(QStringLiteral("w_UF"));
    uf->setEditable(true);
    uf->addItems(kEstados);
    // Added by hand, because Formulario builds no combo boxes.
    colunas_ << QStringLiteral("UF");
    g->addRow(QStringLiteral("UF"), uf);
    g->addRow(QStringLiteral("CEP"), f.mascara(QStringLiteral("CEP"), QStringLiteral("99\\.999\\-999;0;_")));
    g->addRow(QStringLiteral("IBGE"), f.texto(QStringLiteral("CIDADEIBGE"), 7));
    g->addRow(QStringLiteral("Telefone"), f.mascara(QStringLiteral("TELEFONE"), QStringLiteral("!\\(99\\) 99999-9999;0;_")));
    g->addRow(QStringLiteral("Fax e/ou WhatsAPP"), f.mascara(QStringLiteral("FAX"), QStringLiteral("!\\(99\\) 99999-9999;0;_")));
    g->addRow(QStringLiteral("Insc. Est."), f.texto(QStringLiteral("IE"), 20));
    g->addRow(QStringLiteral("Inscrição Municipal"), f.texto(QStringLiteral("IM"), 20));
    g->addRow(QStringLiteral("Órgão"), f.texto(QStringLiteral("ORGCOMP"), 30));
    g->addRow(QStringLiteral("CNES"), f.texto(QStringLiteral("CNES"), 7));
    g->addRow(QStringLiteral("ANS"), f.texto(QStringLiteral("ANS"), 15));
    layout->addWidget(gerais, 3);

    auto* direita = new QVBoxLayout;
    auto* outras = new QGroupBox(QStringLiteral(" Outras Informações "), pagina);
    auto* o = new QFormLayout(outras);
    o->addRow(QStringLiteral("Cor Listras Grid"), f.cor(QStringLiteral("CORDBGRID"), this));
    o->addRow(QStringLiteral("Cor Titulo Grid"), f.cor(QStringLiteral("CORDBGRIDTIT"), this));
    o->addRow(QStringLiteral("Cor Seleção Grid"), f.cor(QStringLiteral("CORSELECAO"), this));
    o->addRow(QStringLiteral("Cor Titulo"), f.cor(QStringLiteral("CORTITULO"), this));
    // Named without "w_", so the column loops skip them. selecionaCor shows them and
    // aplicaCoresRelatorio saves them.
    corRelatorio_ = caixaDeCor(outras, QStringLiteral("corRelatorio"));
    corListras_ = caixaDeCor(outras, QStringLiteral("corListras"));
    o->addRow(QStringLiteral("Cor dos Relatórios"), corRelatorio_);
    o->addRow(QStringLiteral("Cor Listras"), corListras_);
    direita->addWidget(outras);

    auto* grupoLogo = new QGroupBox(QStringLiteral(" Logo "), pagina);
    auto* lg = new QVBoxLayout(grupoLogo);
    // Named "w_LOGO" but not listed in colunas_. Its picture comes only from logo_ through
    // mostraLogo.
    imagemLogo_ = new QLabel(grupoLogo);
    imagemLogo_->setObjectName(QStringLiteral("w_LOGO"));
    imagemLogo_->setMinimumSize(160, 80);
    imagemLogo_->setAlignment(Qt::AlignCenter);
    imagemLogo_->setFrameShape(QFrame::StyledPanel);
    lg->addWidget(imagemLogo_, 1);
    auto* bl = new QHBoxLayout;
    auto* abrir = new QPushButton(QStringLiteral("Abrir..."), grupoLogo);
    auto* copiar = new QPushButton(QStringLiteral("Copiar"), grupoLogo);
    auto* recortar = new QPushButton(QStringLiteral("Recortar"), grupoLogo);
    auto* colar = new QPushButton(QStringLiteral("Colar"), grupoLogo);
    for (auto* b : {abrir, copiar, recortar, colar}) bl->addWidget(b);
    lg->addLayout(bl);
    direita->addWidget(grupoLogo, 1);
    layout->addLayout(direita, 2);

    connect(abrir, &QPushButton::clicked, this, [this] {
        // Only bitmap files are offered.
        const QString arquivo = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Bitmaps (*.BMP *.bmp)"));
        if (!arquivo.isEmpty()) carregaLogo(arquivo);
    });
    connect(copiar, &QPushButton::clicked, this, [this] {
        QImage img;
        // Copy needs no edit state, and does nothing when logo_ doesn't decode as an image.
        if (img.loadFromData(logo_)) QGuiApplication::clipboard()->setImage(img);
    });
    connect(recortar, &QPushButton::clicked, this, [this] {
        // Cut enters edit state first. It clears logo_ and marks it changed, so gravar writes LOGO
        // as null.
        if (!editando_) alterar();
        if (!editando_) return;
        QImage img;
        if (img.loadFromData(logo_)) QGuiApplication::clipboard()->setImage(img);
        logo_.clear();
        logoMudou_ = true;
        mostraLogo();
    });
    connect(colar, &QPushButton::clicked, this, [this] {
        const QImage img = QGuiApplication::clipboard()->image();
        // Paste without an image in the clipboard returns before touching the edit state.
        if (img.isNull()) return;
        if (!editando_) alterar();
        if (!editando_) return;
        // logo_ is cleared and the buffer opened write-only on it, so the save replaces the old
        // bytes rather than appending to them.
        QBuffer buffer(&logo_);
        logo_.clear();
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "BMP");  // the sibling modules read a bitmap
        logoMudou_ = true;
        mostraLogo();
    });
    return rolagem;
}

QWidget* TEmpresa::criaInternet() {
    auto* pagina = new QWidget(this);
    Formulario f{pagina, colunas_};
    auto* layout = new QHBoxLayout(pagina);
    auto* internet = new QGroupBox(QStringLiteral(" Configuração básica de Internet "), pagina);
    auto* i = new QFormLayout(internet);
    i->addRow(QStringLiteral("e-mail"), f.texto(QStringLiteral("EMAIL"), 70));
    i->addRow(QStringLiteral("Site da Empresa"), f.texto(QStringLiteral("HTML1"), 50));
    i->addRow(QStringLiteral("SMTP"), f.texto(QStringLiteral("SMTP"), 30));
    i->addRow(QStringLiteral("UserID"), f.texto(QStringLiteral("USERID"), 50));
    auto* senha = f.texto(QStringLiteral("SENHASMTP"), 20);
    // The SMTP password is masked on screen but bound like any other text column.
    senha->setEchoMode(QLineEdit::Password);
    i->addRow(QStringLiteral("Senha smtp"), senha);
    i->addRow(QStringLiteral("email do setor de autorização"), f.texto(QStringLiteral("EMAILAUTORIZA"), 50));
    layout->addWidget(internet, 1);

    auto* direita = new QVBoxLayout;
    auto* outras = new QGroupBox(QStringLiteral(" Outras Configurações "), pagina);
    auto* o = new QFormLayout(outras);
    auto* dinamico = new QCheckBox(QStringLiteral("Login dinâmico"), outras);
    dinamico->setObjectName(QStringLiteral("w_LOGINDINAMICO"));
    // Added by hand, because Formulario builds no check boxes.
    colunas_ << QStringLiteral("LOGINDINAMICO");
    o->addRow(dinamico);
    direita->addWidget(outras);
    auto* datas = new QGroupBox(QStringLiteral(" Datas Limites de Operação "), pagina);
    auto* d = new QFormLayout(datas);
    d->addRow(QStringLiteral("Data Mínima (em todo o sistema)"), f.data(QStringLiteral("P_DATAMIN")));
    d->addRow(QStringLiteral("Data Máxima  (em todo o sistema)"), f.data(QStringLiteral("P_DATAMAX")));
    d->addRow(QStringLiteral("Travar Lançamentos do Contábil"), f.data(QStringLiteral("TRAVACONTABIL")));
    d->addRow(QStringLiteral("Travar Entradas no Estoque"), f.data(QStringLiteral("DATASTOKENTRADA")));
    d->addRow(QStringLiteral("Travar Saidas no Estoque"), f.data(QStringLiteral("DATASTOKSAIDA")));
    d->addRow(QStringLiteral("Travar Devoluções no estoque"), f.data(QStringLiteral("DATASTOKDEVOLUCAO")));
    d->addRow(QStringLiteral("Data Mínima Financeiro"), f.data(QStringLiteral("DATAMINFIN")));
    direita->addWidget(datas);
    direita->addStretch();
    layout->addLayout(direita, 1);
    return pagina;
}

QWidget* TEmpresa::criaContabeis() {
    auto* pagina = new QWidget(this);
    Formulario f{pagina, colunas_};
    auto* d = new QFormLayout(pagina);
    d->addRow(QStringLiteral("Código da instituição responsável pela administração do cadastro (conforme tabela "
                             "publicada pelo Sped)"),
              f.texto(QStringLiteral("COD_ENT_REF"), 2));
    d->addRow(QStringLiteral("Código cadastral do empresário ou sociedade empresária na instituição identificada"),
              f.texto(QStringLiteral("COD_INSCR"), 2));
    d->addRow(QStringLiteral("Número de Identificação do Registro de Empresas da matriz ou da filial na Junta Comercial"),
              f.texto(QStringLiteral("NIRE"), 30));
    auto* numOrd = f.texto(QStringLiteral("NUM_ORD"), 9);
    // Limits NUM_ORD to whole numbers from 0 to 999999999, the nine characters the field allows.
    numOrd->setValidator(new QIntValidator(0, 999999999, numOrd));
    d->addRow(QStringLiteral("Número de ordem do instrumento de escrituração"), numOrd);
    d->addRow(QStringLiteral("Data do arquivamento dos atos constitutivos"), f.data(QStringLiteral("DT_ARQ")));
    d->addRow(QStringLiteral("Data de arquivamento do ato de conversão de sociedade simples em sociedade empresária"),
              f.data(QStringLiteral("DT_ARQ_CONV")));
    // A number from 0 to 100 with a "%" suffix, listed by hand as ISS.
    auto* iss = new QDoubleSpinBox(pagina);
    iss->setObjectName(QStringLiteral("w_ISS"));
    iss->setSuffix(QStringLiteral("%"));
    iss->setRange(0, 100);
    colunas_ << QStringLiteral("ISS");
    d->addRow(QStringLiteral("Taxa ISS"), iss);
    d->addRow(QStringLiteral("Optante Simples Nacional"), f.letra(QStringLiteral("OPTANTESIMPLESNACIONAL")));
    d->addRow(QStringLiteral("Incentivador Cultural"), f.letra(QStringLiteral("INCENTIVADORCULTURAL")));
    // The long legal labels wrap instead of widening the form.
    for (int r = 0; r < d->rowCount(); ++r)
        if (auto* item = d->itemAt(r, QFormLayout::LabelRole))
            if (auto* rotulo = qobject_cast<QLabel*>(item->widget())) rotulo->setWordWrap(true);
    // Only with a financial database. Its editability is fixed here from podeEditar, not by
    // defineEdicao.
    if (financeiro_) {
        atividades_ = new GradeAtividades(contexto_, financeiro_, podeEditar(), pagina);
        d->addRow(atividades_);
    }
    return pagina;
}

// The messages shown to users and the texts the suite's purchasing and clinical modules print
// (purchase orders, the patient card, the appointment e-mail), kept with the company.
QWidget* TEmpresa::criaMensagens() {
    auto* pagina = new QWidget(this);
    Formulario f{pagina, colunas_};
    auto* layout = new QGridLayout(pagina);
    // Moves each input into its own titled group box at the given grid cell.
    auto grupo = [&](const QString& titulo, QWidget* campo, int linha, int coluna) {
        auto* caixa = new QGroupBox(titulo, pagina);
        auto* l = new QVBoxLayout(caixa);
        campo->setParent(caixa);
        l->addWidget(campo);
        layout->addWidget(caixa, linha, coluna);
    };
    grupo(QStringLiteral(" Mensagens para os Usuários "), f.memo(QStringLiteral("OBSERVACAO")), 0, 0);
    grupo(QStringLiteral(" Mensagem do Pedido de Compra "), f.memo(QStringLiteral("MENSAGEM")), 0, 1);
    grupo(QStringLiteral(" Local de Entrega "), f.memo(QStringLiteral("LOCALENTRAGA")), 1, 0);
    grupo(QStringLiteral(" Dados para Emissão da Nota Fiscal "), f.memo(QStringLiteral("EMITENF")), 1, 1);
    grupo(QStringLiteral(" Título da Carteira do Paciente "), f.texto(QStringLiteral("MENSCART"), 65), 2, 0);
    // This memo is held to 300 characters as it is typed. The other memos have no limit here.
    grupo(QStringLiteral(" Texto do E-mail de Marcação "), f.memo(QStringLiteral("MENSAGEM_MARCA"), 300), 2, 1);
    // The four memos in rows 0 and 1 get twice the height of the last row.
    layout->setRowStretch(0, 2);
    layout->setRowStretch(1, 2);
    layout->setRowStretch(2, 1);
    return pagina;
}

void TEmpresa::reabreLista() {
    // Cleared before the query, so a failed read leaves an empty list and mostraAtual shows no
    // company.
    codigos_.clear();
    contexto_.protegido([&] {
        fb::Attachment& fatura = contexto_.dados.fatura();
        // One read-only transaction serves both the code list and the street types.
        fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(fatura, tx, QStringLiteral("SELECT CODIGO FROM EMPRESAS WHERE CODIGO IS NOT NULL ORDER BY CODIGO"));
        fb::ResultSet rs = st.executeQuery();
        while (rs.next()) codigos_ << rs.getInt(0).value_or(0);
        auto* logradouro = findChild<QComboBox*>(QStringLiteral("w_LOGRADOURO"));
        logradouro->clear();
        // A blank first item stands for no street type. The others show "DESCRICAO (CODIGO)" with
        // the trimmed code as data.
        logradouro->addItem(QString(), QString());
        fb::Statement ruas(fatura, tx, QStringLiteral("SELECT CODIGO, DESCRICAO FROM TISS11 ORDER BY DESCRICAO"));
        fb::ResultSet rr = ruas.executeQuery();
        while (rr.next()) logradouro->addItem(rr.text(1) + QStringLiteral(" (") + rr.text(0).trimmed() + QStringLiteral(")"), rr.text(0).trimmed());
    });
}

void TEmpresa::mostraEmpresa(int codigo) {
    // Ignored while editing, so typed data is never replaced.
    if (editando_) return;
    reabreLista();
    // A code not in the refreshed list gives -1, and mostraAtual then shows an empty record.
    atual_ = int(codigos_.indexOf(codigo));
    mostraAtual();
}

void TEmpresa::mostraAtual() {
    data::Registro r;
    // With atual_ at -1 the record stays empty, so every bound field is cleared.
    if (atual_ >= 0)
        contexto_.protegido([&] { r = data::LeRegistro(contexto_.dados.fatura(), QStringLiteral("EMPRESAS"), QStringLiteral("CODIGO"), codigos_[atual_]); });
    for (const QString& c : colunas_)
        if (QWidget* w = campo(c)) ui::vinculo::escreve(w, r.valor(c));
    auto* logradouro = findChild<QComboBox*>(QStringLiteral("w_LOGRADOURO"));
    // An unknown or empty street code selects the blank first item.
    logradouro->setCurrentIndex(std::max(0, logradouro->findData(r.texto(QStringLiteral("LOGRADOURO")).trimmed())));
    selecionaCor(corRelatorio_, r.texto(QStringLiteral("CORRELATORIO")));
    selecionaCor(corListras_, r.texto(QStringLiteral("CORRELATORIO1")));
    // The stored logo replaces any unsaved one, and the change mark is reset.
    logo_ = r.valor(QStringLiteral("LOGO")).toByteArray();
    logoMudou_ = false;
    mostraLogo();
    titulo_->setText(r.texto(QStringLiteral("RAZAOSOCIAL")));
    // Showing a record always ends in browse state, then refreshes the images.
    defineEdicao(false);
    atualizaImagens();
}

void TEmpresa::mostraLogo() {
    QPixmap p;
    // Scaled to the label's current size, keeping proportions. Empty or undecodable bytes clear
    // the label.
    if (p.loadFromData(logo_)) imagemLogo_->setPixmap(p.scaled(imagemLogo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else imagemLogo_->clear();
}

void TEmpresa::defineEdicao(bool editando) {
    editando_ = editando;
    for (const QString& c : colunas_)
        if (QWidget* w = campo(c)) ui::vinculo::defineEditavel(w, editando);
    // The tax number and the legal name are shown, not typed here.
    if (QWidget* w = campo(QStringLiteral("CNPJ"))) ui::vinculo::defineEditavel(w, false);
    if (QWidget* w = campo(QStringLiteral("RAZAOSOCIAL"))) ui::vinculo::defineEditavel(w, false);
    findChild<QComboBox*>(QStringLiteral("w_LOGRADOURO"))->setEnabled(editando);
    corRelatorio_->setEnabled(editando);
    corListras_->setEnabled(editando);
    // "Alterar" needs browse state, the edit right and a company shown. Save and cancel work only
    // while editing, and navigation only while browsing.
    acoes_["Alterar"]->setEnabled(!editando && podeEditar() && atual_ >= 0);
    acoes_["Gravar"]->setEnabled(editando);
    acoes_["Cancelar"]->setEnabled(editando);
    acoes_["Anterior"]->setEnabled(!editando);
    acoes_["Proximo"]->setEnabled(!editando);
}

void TEmpresa::alterar() {
    // Every path into edit state comes here, so the colour, logo and file buttons obey the same
    // rule as the button.
    if (!acoes_["Alterar"]->isEnabled()) return;
    defineEdicao(true);
}

void TEmpresa::gravar() {
    if (!editando_ || atual_ < 0) return;
    data::Registro alteracoes;
    // The current company's code identifies the row to update.
    alteracoes.define(QStringLiteral("CODIGO"), codigos_[atual_]);
    for (const QString& c : colunas_) {
        // Skipped because they are read-only here, so their stored values are never sent.
        if (c == u"RAZAOSOCIAL" || c == u"CNPJ") continue;
        if (QWidget* w = campo(c)) alteracoes.define(c, ui::vinculo::le(w));
    }
    const QString logradouro = findChild<QComboBox*>(QStringLiteral("w_LOGRADOURO"))->currentData().toString();
    // No street type is stored as null rather than as an empty text.
    alteracoes.define(QStringLiteral("LOGRADOURO"), logradouro.isEmpty() ? QVariant() : QVariant(logradouro));
    aplicaCoresRelatorio(alteracoes, corRelatorio_->currentData().toInt(), corListras_->currentData().toInt());
    // LOGO is written only when it was changed. An emptied logo becomes null.
    if (logoMudou_) alteracoes.define(QStringLiteral("LOGO"), logo_.isEmpty() ? QVariant() : QVariant(logo_));
    // A database error keeps the company in edit state with what was typed.
    if (!contexto_.protegido([&] { gravaEmpresa(contexto_.dados.fatura(), alteracoes); })) return;
    // The whole program sees the change: the shared company row is read again.
    const auto atualDaSessao = contexto_.dados.empresa().inteiro(QStringLiteral("CODIGO"));
    // Reloads the session's own company, or company 1 when the session has none, so the rest of
    // the program sees the saved data.
    contexto_.protegido([&] { contexto_.dados.MudaEmpresa(atualDaSessao ? int(*atualDaSessao) : 1); });
    // Cleared before mostraEmpresa, which ignores calls made while editing.
    editando_ = false;
    mostraEmpresa(codigos_[atual_]);
}

void TEmpresa::cancelar() {
    if (!editando_) return;
    // Discards the typed values by reading the stored row again.
    editando_ = false;
    mostraAtual();
}

void TEmpresa::anterior() {
    // Does nothing while editing or at the first company.
    if (editando_ || atual_ <= 0) return;
    --atual_;
    mostraAtual();
}

void TEmpresa::proximo() {
    // With three companies and atual_ at 2, the index would reach 3, so it stops.
    if (editando_ || atual_ + 1 >= codigos_.size()) return;
    ++atual_;
    mostraAtual();
}

bool TEmpresa::carregaLogo(const QString& arquivo) {
    // Enters edit state first. Returns false when that is refused or the file doesn't load as an
    // image, leaving logo_ untouched.
    if (!editando_) alterar();
    if (!editando_) return false;
    QImage img;
    if (!img.load(arquivo)) return false;
    QBuffer buffer(&logo_);
    logo_.clear();
    buffer.open(QIODevice::WriteOnly);
    // Stored as a bitmap whatever format the file was in.
    img.save(&buffer, "BMP");
    logoMudou_ = true;
    mostraLogo();
    return true;
}

}  // namespace admin
