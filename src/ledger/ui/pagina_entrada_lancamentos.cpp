/*
 * Runs the posting entry page. It holds a header form for one posting of LANCACONTABIL1, the
 * posting's and the day's debit and credit totals, and the GradePartidas lines grid with its
 * per-line history. The page's state is estado_ (Navegando, Incluindo, Editando) plus numero_, the
 * shown posting. mudaEstado turns them into enabled toolbar actions, read-only header fields and
 * grid edit triggers. Header writes go through gravar to EdicaoLancamento, while the grid is
 * editable only when browsing a saved posting. Database steps run through executa. mostra reloads
 * the whole form and emits lancamentoMostrado.
 */
#include "ledger/ui/pagina_entrada_lancamentos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/common/mostra_auditoria.h"
#include "ledger/regras_lancamento.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/grade_partidas.h"
#include "ui/consulta/consultas.h"

namespace ledger {

using ledger::LancamentoRecusado;
using ui::EstadoRegistro;

namespace {

const QString kTabela = QStringLiteral("LANCACONTABIL1");
// Generator name used both for the provisional number shown while including and by data::Navegar.
const QString kGerador = QStringLiteral("GEN_LANCACONTABIL1");
const QString kNaoEncontrado = QStringLiteral("Registro não Encontrado!");

// Preset entries of the editable type combo. Any other text of up to 30 characters can also be
// typed.
const QStringList& tiposDeLancamento() {
    static const QStringList t = {"Fatura", "Recurso", "CPS", "Entrada", "Consumo", "Pagamento", "Folha",
                                  "Patrimonio", "Encerramento", "Agrupado"};
    return t;
}

// An invalid date gives empty text, so an empty posting's date field shows only the input mask.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The posting window's own words for the ends of the file.
QString avisoDeNavegacao(const QString& aviso) {
    if (aviso == data::kJaNoPrimeiro) return QStringLiteral("Atenção vc Já esta no Inicio do Arquivo");
    if (aviso == data::kJaNoUltimo) return QStringLiteral("Atenção vc Já esta no Final do Arquivo");
    return aviso;
}

QLabel* rotuloDeTotal(const QString& nome) {
    // Totals show "0,00" until the first atualizaTotais call sets them.
    auto* l = new QLabel(QStringLiteral("0,00"));
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

}  // namespace

// mascara_ comes from the parameter mascaracontabil and is handed to the grid on every load.
PaginaEntradaLancamentos::PaginaEntradaLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro,
                                                   QWidget* parent)
    : QWidget(parent),
      contexto_(std::move(contexto)),
      contabil_(contexto_.dados.contabil()),
      mascara_(data::MascaraContabil::deTexto(contexto_.dados.LerParametro(QStringLiteral("mascaracontabil")))) {
    setObjectName(QStringLiteral("paginaEntradaLancamentos"));
    ledger::ContextoEdicao ctx;
    // If reading the session context fails, ctx keeps its defaults. The author and finance
    // attachment below are still set.
    contexto_.protegido([&] { ctx = ledger::contextoDaSessao(contexto_.dados, financeiro, {}, {}); });
    // The window writes under the rights row it was opened with.
    ctx.autor = ledger::AutorGravacao(contexto_.dados.usuarioEmUso(), contexto_.direitos);
    ctx.financeiro = financeiro;
    // Every EdicaoLancamento call of the page goes through this object. defineEstacao replaces it.
    edicao_ = std::make_unique<ledger::EdicaoLancamento>(contabil_, ctx);
    consultas_.contaResumida = [this](QWidget* pai, int atual) {
        // The current code is offered as a starting point only when it is positive; 0 means none.
        return ui::consulta::consultaResumido(contexto_, pai, atual > 0 ? std::optional<int>(atual) : std::nullopt);
    };
    consultas_.centroCusto = [this](QWidget* pai) { return ui::consulta::consultaCentroCusto(contexto_, pai); };
    consultas_.historicoPadrao = [this](QWidget* pai) { return ui::consulta::consultaHistorico(contexto_, pai); };
    consultas_.frase = [this](QWidget* pai) { return ui::consulta::consultaFrase(contexto_, pai); };
    // Returns nullopt when the user cancels. OK on an empty field returns an empty string, which
    // callers treat as no input.
    pergunta_ = [this](const QString& titulo, const QString& rotulo) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, titulo, rotulo, QLineEdit::Normal, {}, &ok);
        if (!ok) return std::nullopt;
        return t;
    };

    auto* layout = new QVBoxLayout(this);
    criaBarra();
    layout->addWidget(barra_);
    auto* cabecalho = new QWidget(this);
    montaCabecalho(cabecalho);
    layout->addWidget(cabecalho);
    layout->addWidget(montaTotais());
    layout->addWidget(montaPartidas(), 1);

    // Every child widget built so far gets this page as its event filter, so the F1, Enter and
    // grid-focus handling below sees them. Widgets created after this point are not filtered.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    std::optional<qint64> inicial;
    // Starts on the last posting. An empty table or a failed lookup shows an empty form with
    // number 0.
    contexto_.protegido([&] { inicial = data::Navegar(contabil_, kTabela, "NUMERO", kGerador, 0, data::Direcao::Ultimo).chave; });
    mostra(inicial ? static_cast<int>(*inicial) : 0);
}

PaginaEntradaLancamentos::~PaginaEntradaLancamentos() = default;

void PaginaEntradaLancamentos::montaCabecalho(QWidget* area) {
    auto* grade = new QGridLayout(area);
    // A maximo of 0 leaves the field without a length limit.
    auto linhaEdit = [area](const char* nome, int maximo = 0) {
        auto* e = new QLineEdit(area);
        e->setObjectName(QString::fromLatin1(nome));
        if (maximo > 0) e->setMaxLength(maximo);
        return e;
    };
    auto botao = [area](const QString& texto, const std::function<void()>& clique) {
        auto* b = new QPushButton(texto, area);
        // The buttons never take focus, so a click leaves the caret in the field being typed and
        // does not fire the grid's focus-in hook.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, area, clique);
        return b;
    };
    numeroEdit_ = linhaEdit("w_NUMERO");
    // The number is never typed; it is shown from the database, or from the generator while
    // including.
    numeroEdit_->setReadOnly(true);
    numeroEdit_->setFocusPolicy(Qt::NoFocus);
    dataEdit_ = linhaEdit("w_DATA");
    // With the mask, a half-typed date keeps its placeholder characters, and dataDigitada then
    // returns an invalid QDate.
    dataEdit_->setInputMask(QStringLiteral("99/99/9999;_"));
    historicoEdit_ = new QPlainTextEdit(area);
    historicoEdit_->setObjectName(QStringLiteral("w_HISTORICO"));
    historicoEdit_->setTabChangesFocus(true);
    historicoEdit_->setMaximumHeight(70);
    historicoPadraoEdit_ = linhaEdit("w_HISTPADRAO");
    historicoPadraoEdit_->setValidator(new QIntValidator(0, 999999999, historicoPadraoEdit_));
    importadoEdit_ = linhaEdit("w_IMPORTADO", 20);
    loteEdit_ = linhaEdit("w_LOTE");
    loteEdit_->setValidator(new QIntValidator(0, 999999999, loteEdit_));
    documentoEdit_ = linhaEdit("w_DOCUMENTO", 20);
    tipoCombo_ = new QComboBox(area);
    tipoCombo_->setObjectName(QStringLiteral("w_TIPO"));
    tipoCombo_->setEditable(true);
    tipoCombo_->addItem(QString());
    tipoCombo_->addItems(tiposDeLancamento());
    tipoCombo_->lineEdit()->setMaxLength(30);
    referenciaEdit_ = linhaEdit("w_REFERENCIA", 20);
    transferencia_ = new QCheckBox(QStringLiteral("Transferência"), area);
    transferencia_->setObjectName(QStringLiteral("w_TRANSFERENCIA"));
    encerramento_ = new QCheckBox(QStringLiteral("Encerramento"), area);
    encerramento_->setObjectName(QStringLiteral("w_ENCERRAMENTO"));
    repeteHistorico_ = new QCheckBox(QStringLiteral("Ficar Repetindo Histórico"), area);
    repeteHistorico_->setObjectName(QStringLiteral("repeteHistorico"));
    conservaData_ = new QCheckBox(QStringLiteral("Conservar a mesma data do Ultimo Lançamento"), area);
    conservaData_->setObjectName(QStringLiteral("conservaData"));

    auto* hoje = botao(QStringLiteral("Coloca data de Hoje"), [this] {
        // Only while including or editing. While browsing, the button does nothing.
        if (estado_ != EstadoRegistro::Navegando) dataEdit_->setText(textoData(QDate::currentDate()));
    });
    hoje->setObjectName(QStringLiteral("botaoHoje"));

    grade->addWidget(new QLabel(QStringLiteral("Numero"), area), 0, 0);
    grade->addWidget(numeroEdit_, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data"), area), 0, 2);
    grade->addWidget(dataEdit_, 0, 3);
    grade->addWidget(hoje, 0, 4);
    grade->addWidget(new QLabel(QStringLiteral("Hist. Padrão"), area), 0, 5);
    grade->addWidget(historicoPadraoEdit_, 0, 6);
    grade->addWidget(new QLabel(QStringLiteral("Historico"), area), 1, 0);
    grade->addWidget(historicoEdit_, 1, 1, 1, 6);
    grade->addWidget(new QLabel(QStringLiteral("Importado"), area), 2, 0);
    grade->addWidget(importadoEdit_, 2, 1);
    grade->addWidget(botao(QStringLiteral("Procura pelo Codigo Importado"),
                           [this] { procura(ledger::CampoProcura::Importado); }), 2, 2);
    grade->addWidget(new QLabel(QStringLiteral("Lote/Documento"), area), 2, 3);
    grade->addWidget(loteEdit_, 2, 4);
    grade->addWidget(new QLabel(QStringLiteral("Tipo"), area), 2, 5);
    grade->addWidget(tipoCombo_, 2, 6);
    grade->addWidget(new QLabel(QStringLiteral("Cheque nº"), area), 3, 0);
    grade->addWidget(documentoEdit_, 3, 1);
    grade->addWidget(botao(QStringLiteral("F10 -  busca cheque"), [this] { procura(ledger::CampoProcura::Documento); }),
                     3, 2);
    grade->addWidget(new QLabel(QStringLiteral("Protocolo"), area), 3, 3);
    grade->addWidget(referenciaEdit_, 3, 4);
    grade->addWidget(botao(QStringLiteral("Procura pelo Protocolo"),
                           [this] { procura(ledger::CampoProcura::Referencia); }), 3, 5);
    auto* marcas = new QHBoxLayout;
    for (QCheckBox* c : {transferencia_, encerramento_, repeteHistorico_, conservaData_}) marcas->addWidget(c);
    marcas->addStretch();
    rotuloEstado_ = new QLabel(area);
    rotuloEstado_->setObjectName(QStringLiteral("rotuloEstado"));
    QFont negrito = rotuloEstado_->font();
    negrito.setBold(true);
    rotuloEstado_->setFont(negrito);
    marcas->addWidget(rotuloEstado_);
    grade->addLayout(marcas, 4, 0, 1, 7);

    // mudaEstado toggles only these fields. The two repeat boxes are left out, so they stay usable
    // in every state.
    camposCabecalho_ = {dataEdit_, historicoEdit_, historicoPadraoEdit_, importadoEdit_, loteEdit_,
                        documentoEdit_, tipoCombo_, referenciaEdit_, transferencia_, encerramento_};
    connect(historicoPadraoEdit_, &QLineEdit::editingFinished, this, [this] { aoSairDoHistoricoPadrao(); });
    connect(dataEdit_, &QLineEdit::editingFinished, this, [this] {
        // While the header is typed, the day totals follow the typed date.
        if (estado_ != EstadoRegistro::Navegando) atualizaTotais();
    });
}

QWidget* PaginaEntradaLancamentos::montaTotais() {
    auto* caixa = new QGroupBox(this);
    auto* g = new QGridLayout(caixa);
    debitosLanc_ = rotuloDeTotal(QStringLiteral("debitosLancamento"));
    creditosLanc_ = rotuloDeTotal(QStringLiteral("creditosLancamento"));
    diferencaLanc_ = rotuloDeTotal(QStringLiteral("diferencaLancamento"));
    debitosDia_ = rotuloDeTotal(QStringLiteral("debitosDia"));
    creditosDia_ = rotuloDeTotal(QStringLiteral("creditosDia"));
    diferencaDia_ = rotuloDeTotal(QStringLiteral("diferencaDia"));
    g->addWidget(new QLabel(QStringLiteral("Debitos"), caixa), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Credito"), caixa), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Diferença"), caixa), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Lançamento =>"), caixa), 1, 0);
    g->addWidget(debitosLanc_, 1, 1);
    g->addWidget(creditosLanc_, 1, 2);
    g->addWidget(diferencaLanc_, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Na Data =>"), caixa), 2, 0);
    g->addWidget(debitosDia_, 2, 1);
    g->addWidget(creditosDia_, 2, 2);
    g->addWidget(diferencaDia_, 2, 3);
    // The stretch on the empty column 4 keeps the total boxes packed to the left.
    g->setColumnStretch(4, 1);
    return caixa;
}

QWidget* PaginaEntradaLancamentos::montaPartidas() {
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    grade_ = new GradePartidas(area);
    v->addWidget(grade_, 1);
    v->addWidget(new QLabel(QStringLiteral("Histórico da Conta"), area));
    historicoLinha_ = new QPlainTextEdit(area);
    historicoLinha_->setObjectName(QStringLiteral("historicoDaConta"));
    historicoLinha_->setMaximumHeight(60);
    historicoLinha_->setTabChangesFocus(true);
    v->addWidget(historicoLinha_);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const QString& texto, const char* nome, const std::function<void()>& clique) {
        auto* b = new QPushButton(texto, area);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, clique);
        botoes->addWidget(b);
    };
    botao(QStringLiteral("Gravar Lançamento"), "gravarPartida", [this] {
        const int r = grade_->currentRow();
        if (r >= 0) gravaLinha(r);
    });
    botao(QStringLiteral("Cancelar Lançamento"), "cancelarPartida", [this] { cancelaLinha(); });
    botao(QStringLiteral("Auditoria - F12"), "auditoriaPartida", [this] {
        const int r = grade_->currentRow();
        // Sequence 0 marks a line not yet saved, which has no audit trail.
        if (r < 0 || grade_->sequencia(r) == 0) return;
        executa([&] {
            const auto m = data::MostraAuditoria(contexto_.dados.fatura(),
                                                  ledger::auditoriaDaPartida(contabil_, grade_->sequencia(r)));
            contexto_.mensagens.show(data::MessageService::Kind::Information, m.texto);
        });
    });
    botoes->addStretch();
    v->addLayout(botoes);

    connect(grade_, &GradePartidas::celulaDigitada, this, &PaginaEntradaLancamentos::aoDigitarNaGrade);
    connect(grade_, &GradePartidas::enterNaCelula, this, &PaginaEntradaLancamentos::aoEnterNaGrade);
    connect(grade_, &GradePartidas::consultaPedida, this, &PaginaEntradaLancamentos::consultaNaGrade);
    connect(grade_, &GradePartidas::novaLinhaPedida, this, &PaginaEntradaLancamentos::novaLinha);
    connect(grade_, &GradePartidas::exclusaoPedida, this, &PaginaEntradaLancamentos::excluiLinha);
    connect(grade_, &QTableWidget::currentCellChanged, this,
            [this](int linha, int, int anterior, int) { aoMudarDeLinha(linha, anterior); });
    connect(historicoLinha_, &QPlainTextEdit::textChanged, this, [this] {
        const int r = grade_->currentRow();
        // Only typing by the user reaches the grid. The mudandoDeLinha_ flag and the focus check
        // keep the setPlainText of a row change or reload from marking that row pending.
        if (r < 0 || mudandoDeLinha_ || !historicoLinha_->hasFocus()) return;
        grade_->defineHistorico(r, historicoLinha_->toPlainText());
        grade_->marcaPendente(r);
    });
    return area;
}

void PaginaEntradaLancamentos::criaBarra() {
    barra_ = new ui::BarraRegistro(
        this, {[this](data::Direcao d) { navegar(d); }, [this] { incluir(); }, [this] { alterar(); },
               [this] { excluir(); }, [this] { gravar(); },
               [this] {
                   // Esc on a line being typed drops that line only.
                   if (grade_->hasFocus() && grade_->linhaPendente() >= 0) cancelaLinha();
                   else cancelar();
               },
               [this] { vaiParaNumero(); }, [this] { mostraAuditoria(); }});
    barra_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar shows icons only, so these texts serve as tooltips and accessible names of the
    // navigation actions.
    for (const char* nome : {"Primeiro", "Anterior", "Proximo", "Ultimo"}) barra_->acao(nome)->setText(nome);
    barra_->acao(QStringLiteral("VaiPara"))->setText(QStringLiteral("Procura pelo Codigo Resumido-F6"));
    // F10 searches by cheque number. mudaEstado enables it only when navigation is allowed.
    barra_->novaAcao(QStringLiteral("Cheque"), QStringLiteral("F10 -  busca cheque"), QKeySequence(Qt::Key_F10),
                     [this] { procura(ledger::CampoProcura::Documento); }, false);
}

// A LancamentoRecusado becomes an error message and false. Any other exception is rethrown inside
// contexto_.protegido, so that wrapper handles it as it does its own failures, and the call
// returns false.
bool PaginaEntradaLancamentos::executa(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const LancamentoRecusado& e) {
        recusa(e.mensagem());
    } catch (const std::exception& e) {
        contexto_.protegido([&] { throw; });
    }
    return false;
}

void PaginaEntradaLancamentos::recusa(const QString& mensagem) {
    contexto_.mensagens.show(data::MessageService::Kind::Error, mensagem);
}

// Lines are edited only on a saved posting while browsing, so the header must be saved first. The
// user also needs the right to include or change, or must be administrator.
bool PaginaEntradaLancamentos::gradeEditavel() const {
    const auto& d = contexto_.direitos;
    const bool algum = contexto_.dados.administrador() || d.podeIncluir() || d.podeAlterar();
    return estado_ == EstadoRegistro::Navegando && numero_ > 0 && algum;
}

// estado_ is set first because gradeEditavel, called below, reads it.
void PaginaEntradaLancamentos::mudaEstado(EstadoRegistro estado) {
    estado_ = estado;
    const ui::BotoesRegistro b =
        ui::BotoesDoEstado(estado, contexto_.direitos, contexto_.dados.administrador(), numero_ > 0);
    barra_->aplica(b);
    acao(QStringLiteral("Cancelar"))->setEnabled(true);  // Esc also cancels a line being typed
    acao(QStringLiteral("Cheque"))->setEnabled(b.navegar);
    // Audit stays available whenever a posting is browsed, even when BotoesDoEstado disables it.
    acao(QStringLiteral("Auditoria"))->setEnabled(b.auditoria || estado == EstadoRegistro::Navegando);
    for (QWidget* w : std::as_const(camposCabecalho_)) {
        // Text fields become read-only instead of disabled, so their text can still be selected
        // and copied. Check boxes and the combo are disabled.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!b.camposEditaveis);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setReadOnly(!b.camposEditaveis);
        else w->setEnabled(b.camposEditaveis);
    }
    rotuloEstado_->setText(ui::RotuloDoEstado(estado));
    grade_->setEditTriggers(gradeEditavel() ? (QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                               QAbstractItemView::EditKeyPressed)
                                            : QAbstractItemView::NoEditTriggers);
    historicoLinha_->setReadOnly(!gradeEditavel());
}

// Rebuilds EdicaoLancamento from a copy of its current context with the station's ip and versao
// added. The previous object is released.
void PaginaEntradaLancamentos::defineEstacao(const QString& ip, const QString& versao) {
    ledger::ContextoEdicao ctx = edicao_->contexto();
    ctx.ip = ip;
    ctx.versao = versao;
    edicao_ = std::make_unique<ledger::EdicaoLancamento>(contabil_, ctx);
}

// An empty optional leaves that end of the cost center range open, as passed to saldosDoDia. The
// day totals are recomputed at once.
void PaginaEntradaLancamentos::defineFaixaCentros(std::optional<int> de, std::optional<int> ate) {
    centroDe_ = de;
    centroAte_ = ate;
    atualizaTotais();
}

// A number of 0 or less, a posting that is not found, or a failed read all reset the form to an
// empty posting with numero_ 0.
void PaginaEntradaLancamentos::mostra(int numero) {
    std::optional<ledger::CabecalhoGravado> cab;
    std::vector<ledger::PartidaExibida> partidas;
    executa([&] {
        if (numero > 0) cab = edicao_->leCabecalho(numero);
        if (cab) partidas = ledger::partidasExibidas(contabil_, numero);
    });
    numero_ = cab ? numero : 0;
    const ledger::CabecalhoLancamento c = cab ? cab->cabecalho : ledger::CabecalhoLancamento{};
    numeroEdit_->setText(numero_ ? QString::number(numero_) : QString());
    dataEdit_->setText(textoData(c.data));
    dataDoMostrado_ = c.data;
    historicoEdit_->setPlainText(c.historico);
    historicoPadraoEdit_->clear();
    importadoEdit_->setText(c.importado);
    loteEdit_->setText(c.lote ? QString::number(*c.lote) : QString());
    documentoEdit_->setText(c.documento);
    tipoCombo_->setCurrentText(c.tipo);
    referenciaEdit_->setText(c.referencia);
    transferencia_->setChecked(c.transferencia);
    encerramento_->setChecked(c.encerramento);
    // mudandoDeLinha_ stays set while the grid and the line history are refilled. The
    // currentCellChanged and textChanged handlers then do not treat the reload as user work.
    mudandoDeLinha_ = true;
    grade_->mostra(partidas, mascara_);
    // The first line becomes current on its Tipo column.
    if (grade_->rowCount() > 0) grade_->setCurrentCell(0, GradePartidas::Tipo);
    historicoLinha_->setPlainText(grade_->rowCount() > 0 ? grade_->historico(0) : QString());
    mudandoDeLinha_ = false;
    // The state is switched before atualizaTotais because that method picks the shown or typed
    // date by estado_.
    mudaEstado(EstadoRegistro::Navegando);
    atualizaTotais();
    emit lancamentoMostrado(numero_);
}

void PaginaEntradaLancamentos::mostraSaldos(const ledger::Saldos& s, QLabel* debitos, QLabel* creditos,
                                            QLabel* diferenca) {
    debitos->setText(s.debitos.format());
    creditos->setText(s.creditos.format());
    diferenca->setText(s.diferenca.format());
    // A difference below zero is drawn in red. Any other value clears the style.
    diferenca->setStyleSheet(s.diferenca < money::Money() ? QStringLiteral("color: red;") : QString());
}

// Posting totals are read only for a saved number. Day totals use the shown date while browsing
// and the typed date otherwise. An invalid date, such as one still showing mask placeholders,
// leaves the day at zero. While including, the posting totals always show zero.
void PaginaEntradaLancamentos::atualizaTotais() {
    ledger::Saldos lanc, dia;
    executa([&] {
        if (numero_ > 0) lanc = edicao_->saldosDoLancamento(numero_);
        const QDate data = estado_ == EstadoRegistro::Navegando ? dataDoMostrado_ : dataDigitada();
        if (data.isValid()) dia = edicao_->saldosDoDia(data, centroDe_, centroAte_);
    });
    if (estado_ == EstadoRegistro::Incluindo) lanc = {};
    mostraSaldos(lanc, debitosLanc_, creditosLanc_, diferencaLanc_);
    mostraSaldos(dia, debitosDia_, creditosDia_, diferencaDia_);
}

QDate PaginaEntradaLancamentos::dataDigitada() const {
    // fromString with this exact format rejects any text still holding mask placeholders.
    return QDate::fromString(dataEdit_->text(), QStringLiteral("dd/MM/yyyy"));
}

// Returns the date of the last loaded posting, not what is currently typed.
QDate PaginaEntradaLancamentos::dataDoLancamento() const { return dataDoMostrado_; }

ledger::CabecalhoLancamento PaginaEntradaLancamentos::cabecalhoDigitado() const {
    ledger::CabecalhoLancamento c;
    c.data = dataDigitada();
    c.historico = historicoEdit_->toPlainText();
    // An empty lot field leaves lote unset instead of storing 0.
    if (!loteEdit_->text().trimmed().isEmpty()) c.lote = loteEdit_->text().trimmed().toInt();
    c.documento = documentoEdit_->text().trimmed();
    c.referencia = referenciaEdit_->text().trimmed();
    c.tipo = tipoCombo_->currentText().trimmed();
    c.importado = importadoEdit_->text().trimmed();
    c.transferencia = transferencia_->isChecked();
    c.encerramento = encerramento_->isChecked();
    return c;
}

// Only a saved posting being browsed is checked. podeDeixar decides and may ask the user through
// mensagens. If the check throws, pode keeps its starting true.
bool PaginaEntradaLancamentos::podeSair() {
    if (numero_ <= 0 || estado_ != EstadoRegistro::Navegando) return true;
    bool pode = true;
    executa([&] { pode = edicao_->podeDeixar(numero_, contexto_.mensagens); });
    return pode;
}

// The previous date and history are captured before mostra(0) clears the form, and are put back
// only when their boxes are ticked. The generator value is only displayed; numero_ stays 0, so
// gravar takes the include path.
void PaginaEntradaLancamentos::incluir() {
    if (estado_ != EstadoRegistro::Navegando || !acao(QStringLiteral("Incluir"))->isEnabled()) return;
    if (!podeSair()) return;
    const QString dataAnterior = dataEdit_->text();
    const QString historicoAnterior = historicoEdit_->toPlainText();
    qint64 provisorio = 0;
    executa([&] { provisorio = contexto_.dados.ProximoCodigo(kGerador, &contabil_); });
    mostra(0);
    numero_ = 0;
    numeroEdit_->setText(QString::number(provisorio));
    if (conservaData_->isChecked()) dataEdit_->setText(dataAnterior);
    if (repeteHistorico_->isChecked()) historicoEdit_->setPlainText(historicoAnterior);
    mudaEstado(EstadoRegistro::Incluindo);
    atualizaTotais();
    dataEdit_->setFocus();
    // The caret goes to the start so mask typing begins at the day.
    dataEdit_->setCursorPosition(0);
}

void PaginaEntradaLancamentos::alterar() {
    if (estado_ != EstadoRegistro::Navegando || numero_ <= 0 || !acao(QStringLiteral("Alterar"))->isEnabled()) return;
    // confereEdicao may refuse. In that case the page stays in Navegando and nothing becomes
    // editable.
    if (!executa([&] { edicao_->confereEdicao(numero_); })) return;
    mudaEstado(EstadoRegistro::Editando);
    dataEdit_->setFocus();
}

// The date and history rules run before any write. A refusal keeps the current state, so the user
// can correct the fields. On success, mostra reloads the saved posting and returns the page to
// Navegando.
void PaginaEntradaLancamentos::gravar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    const ledger::CabecalhoLancamento c = cabecalhoDigitado();
    int gravado = 0;
    const bool ok = executa([&] {
        ledger::regras::verificaData(c.data);
        ledger::regras::verificaHistorico(c.historico);
        if (estado_ == EstadoRegistro::Incluindo) {
            gravado = edicao_->incluiCabecalho(c);
        } else {
            edicao_->alteraCabecalho(numero_, c);
            gravado = numero_;
        }
    });
    if (ok) mostra(gravado);
}

// Cancelling an edit reloads the same posting and drops the typed header. Cancelling an inclusion
// goes to the last posting, or to an empty form when there is none.
void PaginaEntradaLancamentos::cancelar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    int volta = numero_;
    if (estado_ == EstadoRegistro::Incluindo) {
        std::optional<qint64> ultimo;
        executa([&] { ultimo = data::Navegar(contabil_, kTabela, "NUMERO", kGerador, 0, data::Direcao::Ultimo).chave; });
        volta = ultimo ? static_cast<int>(*ultimo) : 0;
    }
    mostra(volta);
}

void PaginaEntradaLancamentos::excluir() {
    if (estado_ != EstadoRegistro::Navegando || numero_ <= 0 || !acao(QStringLiteral("Excluir"))->isEnabled()) return;
    bool excluido = false;
    // excluiLancamento may ask the user and may decline. Only a completed deletion moves on to the
    // last posting.
    executa([&] { excluido = edicao_->excluiLancamento(numero_, contexto_.mensagens); });
    if (!excluido) return;
    std::optional<qint64> ultimo;
    executa([&] { ultimo = data::Navegar(contabil_, kTabela, "NUMERO", kGerador, 0, data::Direcao::Ultimo).chave; });
    mostra(ultimo ? static_cast<int>(*ultimo) : 0);
}

void PaginaEntradaLancamentos::navegar(data::Direcao direcao) {
    if (estado_ != EstadoRegistro::Navegando || !podeSair()) return;
    data::ResultadoNavegacao r;
    if (!executa([&] { r = data::Navegar(contabil_, kTabela, "NUMERO", kGerador, numero_, direcao); })) return;
    // The end-of-file notices from Navegar are reworded in this window's own terms. Any other
    // notice is shown as given.
    if (!r.aviso.isEmpty()) contexto_.mensagens.show(data::MessageService::Kind::Warning, avisoDeNavegacao(r.aviso));
    // The form is reloaded only when the key differs from the current posting, for example not
    // when already at the last one.
    if (r.chave && *r.chave != numero_) mostra(static_cast<int>(*r.chave));
}

void PaginaEntradaLancamentos::vaiParaNumero() {
    if (estado_ != EstadoRegistro::Navegando) return;
    const auto texto = pergunta_(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!texto) return;
    bool ok = false;
    const int n = texto->trimmed().toInt(&ok);
    // Text that is not a positive whole number is ignored without a message.
    if (!ok || n <= 0) return;
    if (!podeSair()) return;
    bool existe = false;
    executa([&] { existe = ledger::lancamentoExiste(contabil_, n); });
    if (!existe) {
        contexto_.mensagens.show(data::MessageService::Kind::Information, kNaoEncontrado);
        return;
    }
    mostra(n);
}

void PaginaEntradaLancamentos::procura(ledger::CampoProcura campo) {
    if (estado_ != EstadoRegistro::Navegando) return;
    QString rotulo;
    switch (campo) {
    case ledger::CampoProcura::Importado: rotulo = QStringLiteral("Codigo Importado..."); break;
    case ledger::CampoProcura::Documento: rotulo = QStringLiteral("Nº Cheque..."); break;
    case ledger::CampoProcura::Referencia: rotulo = QStringLiteral("Protocolo..."); break;
    }
    const auto texto = pergunta_(QStringLiteral("Procurar"), rotulo);
    // Blank input is ignored. Otherwise the text is passed untrimmed to procuraLancamento.
    if (!texto || texto->trimmed().isEmpty()) return;
    if (!podeSair()) return;
    std::optional<int> achado;
    executa([&] { achado = ledger::procuraLancamento(contabil_, campo, *texto); });
    if (!achado) {
        contexto_.mensagens.show(data::MessageService::Kind::Information, kNaoEncontrado);
        return;
    }
    mostra(*achado);
}

// With focus in the grid on a saved line, the line's audit is shown. Otherwise the posting's audit
// is shown, but only while browsing a saved posting.
void PaginaEntradaLancamentos::mostraAuditoria() {
    if (grade_->hasFocus()) {
        const int r = grade_->currentRow();
        if (r >= 0 && grade_->sequencia(r) > 0) {
            executa([&] {
                const auto m = data::MostraAuditoria(contexto_.dados.fatura(),
                                                      ledger::auditoriaDaPartida(contabil_, grade_->sequencia(r)));
                contexto_.mensagens.show(data::MessageService::Kind::Information, m.texto);
            });
            return;
        }
    }
    if (numero_ <= 0 || estado_ != EstadoRegistro::Navegando) return;
    executa([&] {
        const auto m =
            data::MostraAuditoria(contexto_.dados.fatura(), ledger::auditoriaDoLancamento(contabil_, numero_));
        contexto_.mensagens.show(data::MessageService::Kind::Information, m.texto);
    });
}

// The code's text replaces the whole posting history. A refused code puts focus back in the code
// field for another try.
void PaginaEntradaLancamentos::aoSairDoHistoricoPadrao() {
    if (estado_ == EstadoRegistro::Navegando) return;
    const QString texto = historicoPadraoEdit_->text().trimmed();
    if (texto.isEmpty()) return;
    QString historico;
    if (!executa([&] { historico = edicao_->historicoPadrao(texto.toInt()); })) {
        historicoPadraoEdit_->setFocus();
        return;
    }
    historicoEdit_->setPlainText(historico);
    // The field is cleared after use. The editingFinished from the next focus loss then finds it
    // empty and does nothing.
    historicoPadraoEdit_->clear();
}

void PaginaEntradaLancamentos::colaFrase(QPlainTextEdit* editor) {
    if (!consultas_.frase || editor->isReadOnly()) return;
    const auto frase = consultas_.frase(this);
    // The query dialog may leave another window active, so this window and the editor are
    // reactivated before inserting at the caret. Cancelling inserts nothing.
    window()->activateWindow();
    editor->setFocus();
    if (frase) editor->insertPlainText(*frase);
}

bool PaginaEntradaLancamentos::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && objeto == grade_) {
        // Entering the lines saves the header first; an empty posting starts its first line.
        QTimer::singleShot(0, this, [this] {
            if (estado_ != EstadoRegistro::Navegando) {
                // If gravar is refused, the state stays non-navigating and focus goes back to the
                // date field.
                gravar();
                if (estado_ != EstadoRegistro::Navegando) {
                    dataEdit_->setFocus();
                    return;
                }
                grade_->setFocus();
            }
            if (grade_->rowCount() == 0) novaLinha();
        });
        return false;
    }
    // Every non-key event other than the grid's focus-in goes to the default handling.
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool editando = estado_ != EstadoRegistro::Navegando;
    if (tecla->key() == Qt::Key_F1) {
        if (objeto == historicoEdit_ && editando) {
            colaFrase(historicoEdit_);
            return true;
        }
        if (objeto == historicoLinha_ && gradeEditavel()) {
            colaFrase(historicoLinha_);
            return true;
        }
        if (objeto == historicoPadraoEdit_ && editando && consultas_.historicoPadrao) {
            const auto h = consultas_.historicoPadrao(this);
            window()->activateWindow();
            historicoPadraoEdit_->setFocus();
            if (h) {
                historicoPadraoEdit_->setText(QString::number(*h));
                aoSairDoHistoricoPadrao();
            }
            return true;
        }
    }
    // Enter moves to the next field, except inside the posting history.
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // The posting history QPlainTextEdit is not in this set, so Enter there still inserts a new
    // line. The line history editor is included, so Enter leaves it.
    const bool campoDeLinhaUnica = qobject_cast<QLineEdit*>(objeto) || qobject_cast<QCheckBox*>(objeto) ||
                                   objeto == historicoLinha_;
    // Only a bare Enter moves on. With Shift or Ctrl, the key goes to the widget.
    if (enter && tecla->modifiers() == Qt::NoModifier && campoDeLinhaUnica) {
        // The code is applied before focus moves, because the Enter key is consumed here and the
        // line edit never sees it.
        if (objeto == historicoPadraoEdit_ && editando) aoSairDoHistoricoPadrao();
        focusNextChild();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace ledger
