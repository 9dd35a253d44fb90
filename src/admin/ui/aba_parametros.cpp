/*
 * Builds the company window's parameter tab: a group tree, an editable grid of parameter rows, a
 * delayed search box and an observation editor. filtro_ holds the system (fixed to CONTABIL),
 * group, search text and type, and sort column. It drives listaParametros, whose rows are kept in
 * linhas_ and painted by mostraLinhas. Cell edits, the observation, inclusion and deletion run
 * through executa, and successful writes reload the session's parameter cache. Nothing is listed
 * until abre runs, and fecha empties the grid again.
 */
#include "admin/ui/aba_parametros.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/common/mostra_auditoria.h"
#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"

namespace admin {

namespace {

// These are the header titles; the cell contents come from colunasDaGradeParametros. The fourth
// column is hidden when a group is chosen without a search.
const QStringList kTitulos{QStringLiteral("Parametro"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                           QStringLiteral("Tipo")};

// A null or invalid value gives an empty string instead of a formatted date.
QString momento(const QVariant& v) {
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

}  // namespace

AbaParametros::AbaParametros(ui::ContextoJanela contexto, QuemSemeia quem, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), quem_(std::move(quem)) {
    // Every query and write on this tab uses this fixed system name.
    filtro_.sistema = QStringLiteral("CONTABIL");
    auto* layout = new QHBoxLayout(this);
    auto* divisor = new QSplitter(this);
    layout->addWidget(divisor);

    auto* grupoArvore = new QGroupBox(QStringLiteral(" Tipo de Parametro "), divisor);
    auto* la = new QVBoxLayout(grupoArvore);
    arvore_ = new QTreeWidget(grupoArvore);
    arvore_->setObjectName(QStringLiteral("arvore"));
    arvore_->setHeaderHidden(true);
    arvore_->setToolTip(QStringLiteral("Escolha um dos Tipos de Parametros"));
    la->addWidget(arvore_);
    // A click passes the item's caption; escolheGrupo treats the kGrupoTodos caption as "no
    // group".
    connect(arvore_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { escolheGrupo(item->text(0)); });

    auto* direita = new QWidget(divisor);
    auto* ld = new QVBoxLayout(direita);
    titulo_ = new QLabel(QStringLiteral("Parametros"), direita);
    titulo_->setObjectName(QStringLiteral("tituloParametros"));
    ld->addWidget(titulo_);
    grade_ = new QTableWidget(direita);
    grade_->setObjectName(QStringLiteral("gradeParametros"));
    grade_->setColumnCount(int(kTitulos.size()));
    grade_->setHorizontalHeaderLabels(kTitulos);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &AbaParametros::ordenaPorColuna);
    // Only typed edits reach gravaCelula. mostraLinhas blocks the grid's signals while it paints,
    // so repainting never writes back.
    connect(grade_, &QTableWidget::cellChanged, this, [this](int l, int c) { gravaCelula(l, c, grade_->item(l, c)->text()); });
    // The observation box follows the current row and is emptied when the row is out of range. Its
    // signals are blocked while the text is replaced.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int l) {
        QSignalBlocker b(observacao_);
        observacao_->setPlainText(l >= 0 && l < int(linhas_.size()) ? linhas_[size_t(l)].texto(QStringLiteral("TEXTO")) : QString());
    });
    ld->addWidget(grade_, 1);

    auto* barra = new QHBoxLayout;
    auto* tipoBusca = new QGroupBox(QStringLiteral(" Tipo de Busca "), direita);
    auto* lt = new QHBoxLayout(tipoBusca);
    porParametro_ = new QRadioButton(QStringLiteral("Parametro"), tipoBusca);
    porDescricao_ = new QRadioButton(QStringLiteral("Descrição"), tipoBusca);
    porParametro_->setChecked(true);
    lt->addWidget(porParametro_);
    lt->addWidget(porDescricao_);
    barra->addWidget(new QLabel(QStringLiteral("Busca"), direita));
    busca_ = new QLineEdit(direita);
    busca_->setObjectName(QStringLiteral("busca"));
    barra->addWidget(busca_, 1);
    barra->addWidget(tipoBusca);
    auto* auditoria = new QPushButton(QStringLiteral("Auditoria"), direita);
    auditoria->setToolTip(QStringLiteral("Auditoria - F12"));
    auditoria->setShortcut(QKeySequence(Qt::Key_F12));
    barra->addWidget(auditoria);
    auto* novo = new QPushButton(QStringLiteral("Incluir"), direita);
    barra->addWidget(novo);
    auto* apaga = new QPushButton(QStringLiteral("Excluir"), direita);
    barra->addWidget(apaga);
    auto* recupera = new QPushButton(QStringLiteral("Recuperar Parametros"), direita);
    recupera->setObjectName(QStringLiteral("recuperarParametros"));
    barra->addWidget(recupera);
    ld->addLayout(barra);
    auto* grupoObs = new QGroupBox(QStringLiteral(" Observação "), direita);
    auto* lo = new QVBoxLayout(grupoObs);
    observacao_ = new QPlainTextEdit(grupoObs);
    observacao_->setMaximumHeight(70);
    lo->addWidget(observacao_);
    ld->addWidget(grupoObs);
    divisor->setStretchFactor(1, 3);

    timer_.setInterval(BuscaAtrasada::kIntervaloMs);
    connect(&timer_, &QTimer::timeout, this, &AbaParametros::tique);
    // Each keystroke notifies BuscaAtrasada and restarts the timer. On each timeout, tique decides
    // whether to keep waiting, filter, or show everything.
    connect(busca_, &QLineEdit::textChanged, this, [this] {
        buscaAtrasada_.textoMudou();
        timer_.start();
    });
    connect(recupera, &QPushButton::clicked, this, &AbaParametros::recuperaParametros);
    connect(novo, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString nome = QInputDialog::getText(this, QStringLiteral("Parametro"), QStringLiteral("Parametro"),
                                                   QLineEdit::Normal, {}, &ok);
        // A cancelled dialog adds nothing; an accepted empty name is still passed to incluiLinha.
        if (ok) incluiLinha(nome);
    });
    connect(apaga, &QPushButton::clicked, this, [this] { excluiLinha(grade_->currentRow()); });
    auto* gravaObs = new QPushButton(QStringLiteral("Gravar Observação"), grupoObs);
    lo->addWidget(gravaObs);
    connect(gravaObs, &QPushButton::clicked, this, &AbaParametros::gravaTexto);
    connect(auditoria, &QPushButton::clicked, this, [this] {
        const int l = grade_->currentRow();
        // With no valid current row, the audit shows nothing.
        if (l < 0 || l >= int(linhas_.size())) return;
        const data::Registro& r = linhas_[size_t(l)];
        data::DadosAuditoria a{r.texto("USER1"), r.texto("USER2"), momento(r.valor("DATAUSER1")), r.texto("VERSAO1"),
                                r.texto("IP1"),   r.texto("VERSAO"), r.texto("IP"),              momento(r.valor("DATAUSER2"))};
        contexto_.protegido([&] {
            const auto m = data::MostraAuditoria(contexto_.dados.fatura(), a);
            contexto_.mensagens.show(data::MessageService::Kind::Information, m.texto);
        });
    });
}

void AbaParametros::abre() {
    // Calling abre while the tab is already open does nothing, so the group, search and rows
    // survive another show.
    if (aberta_) return;
    aberta_ = true;
    filtro_.grupo.clear();
    filtro_.busca.clear();
    // The list is reloaded with no group and no search before the tree is rebuilt.
    recarrega();
    montaArvore();
}

void AbaParametros::fecha() {
    aberta_ = false;
    // Stopping the timer keeps a pending search from reloading a closed tab.
    timer_.stop();
    linhas_.clear();
    mostraLinhas();
}

void AbaParametros::montaArvore() {
    QStringList grupos;
    // The tree is rebuilt only when the read succeeds; after a failure, the old tree stays.
    if (!contexto_.protegido([&] { grupos = arvoreDeGrupos(contexto_.dados.fatura(), filtro_.sistema); })) return;
    arvore_->clear();
    QTreeWidgetItem* todos = nullptr;
    for (const QString& g : grupos) {
        auto* item = new QTreeWidgetItem(arvore_, {g});
        if (!todos) todos = item;
    }
    // Making the first group current only highlights it. Qt emits itemClicked only for real
    // clicks, so the filter is not changed.
    if (todos) arvore_->setCurrentItem(todos);
}

void AbaParametros::recarrega() {
    // After a failed read, linhas_ keeps its previous rows and they are painted again.
    contexto_.protegido([&] { linhas_ = listaParametros(contexto_.dados.fatura(), filtro_); });
    mostraLinhas();
}

void AbaParametros::mostraLinhas() {
    // Blocking the grid's signals keeps setItem from firing cellChanged and writing every cell
    // back through gravaCelula.
    QSignalBlocker b(grade_);
    const int atual = grade_->currentRow();
    grade_->setRowCount(int(linhas_.size()));
    const QStringList colunas = colunasDaGradeParametros();
    for (int l = 0; l < int(linhas_.size()); ++l)
        for (int c = 0; c < colunas.size(); ++c) {
            auto* item = new QTableWidgetItem(linhas_[size_t(l)].texto(colunas[c]));
            // The GRUPO column is made read-only; all other cells can be typed into.
            if (colunas[c] == u"GRUPO") item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grade_->setItem(l, c, item);
        }
    // With group "Fiscal" and no search, the fourth column hides. With a search typed, or with all
    // groups shown, it is visible.
    grade_->setColumnHidden(3, !filtro_.grupo.isEmpty() && filtro_.busca.isEmpty());
    // The previous row is reselected when it still exists after the reload.
    if (atual >= 0 && atual < grade_->rowCount()) grade_->setCurrentCell(atual, 0);
    grade_->resizeColumnToContents(0);
}

void AbaParametros::escolheGrupo(const QString& grupo) {
    // Choosing a group drops the search filter but leaves the search box text as typed. The title
    // becomes, for example, "Parametros ( Fiscal)".
    const bool todos = grupo == kGrupoTodos;
    filtro_.grupo = todos ? QString() : grupo;
    filtro_.busca.clear();
    titulo_->setText(todos ? QStringLiteral("Parametros") : QStringLiteral("Parametros ( ") + grupo + QStringLiteral(")"));
    recarrega();
}

void AbaParametros::ordenaPorColuna(int coluna) {
    const QStringList colunas = colunasDaGradeParametros();
    if (coluna < 0 || coluna >= colunas.size()) return;
    // A first click on a new column sorts ascending, and each later click on the same column flips
    // the order.
    filtro_.ascendente = filtro_.ordem == colunas[coluna] ? !filtro_.ascendente : true;
    filtro_.ordem = colunas[coluna];
    recarrega();
}

void AbaParametros::tique() {
    // Esperar leaves the timer running for the next tick. The other two outcomes stop it and
    // reload.
    switch (buscaAtrasada_.tique(busca_->text())) {
    case BuscaAtrasada::Acao::Esperar:
        return;
    case BuscaAtrasada::Acao::Filtrar:
        // The search type is read from the radio buttons at the moment the filter applies, not
        // when the text was typed.
        filtro_.busca = busca_->text();
        filtro_.tipo = porDescricao_->isChecked() ? TipoBusca::Descricao : TipoBusca::Parametro;
        break;
    case BuscaAtrasada::Acao::MostrarTodos:
        filtro_.busca.clear();
        // Showing everything clears the group as well as the search.
        filtro_.grupo.clear();
        break;
    }
    timer_.stop();
    recarrega();
}

void AbaParametros::gravaCelula(int linha, int coluna, const QString& valor) {
    if (linha < 0 || linha >= int(linhas_.size())) return;
    const QString campo = colunasDaGradeParametros().value(coluna);
    data::Registro alteracao;
    // An emptied cell is written as a null value, not as an empty string.
    alteracao.define(campo, valor.isEmpty() ? QVariant() : QVariant(valor));
    // A row without INDICE is sent with index 0.
    const qint64 indice = linhas_[size_t(linha)].inteiro(QStringLiteral("INDICE")).value_or(0);
    // On success, the row in linhas_ is replaced by the record alteraParametro returns, and the
    // cache is reloaded.
    if (executa([&] { linhas_[size_t(linha)] = alteraParametro(contexto_.dados.fatura(), indice, alteracao, quem_); }))
        recarregaCache();
    mostraLinhas();  // the stored value, or the old one after a refusal
}

// The observation is written to the current row's TEXTO. The stored row is replaced, but neither
// the grid nor the cache is reloaded.
void AbaParametros::gravaTexto() {
    const int l = grade_->currentRow();
    if (l < 0 || l >= int(linhas_.size())) return;
    data::Registro alteracao;
    alteracao.define(QStringLiteral("TEXTO"), observacao_->toPlainText());
    const qint64 indice = linhas_[size_t(l)].inteiro(QStringLiteral("INDICE")).value_or(0);
    executa([&] { linhas_[size_t(l)] = alteraParametro(contexto_.dados.fatura(), indice, alteracao, quem_); });
}

void AbaParametros::incluiLinha(const QString& parametro) {
    data::Registro linha;
    linha.define(QStringLiteral("PARAMETRO"), parametro);
    if (!filtro_.grupo.isEmpty()) linha.define(QStringLiteral("GRUPO"), filtro_.grupo);
    if (!executa([&] { incluiParametro(contexto_.dados.fatura(), filtro_.sistema, linha, quem_); })) return;
    recarregaCache();
    recarrega();
}

void AbaParametros::excluiLinha(int linha) {
    if (linha < 0 || linha >= int(linhas_.size())) return;
    // The edit right is checked before the confirmation is asked, so a user without it is never
    // asked.
    if (!quem_.podeEditar) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, kSemDireitoExcluir);
        return;
    }
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    const qint64 indice = linhas_[size_t(linha)].inteiro(QStringLiteral("INDICE")).value_or(0);
    // The list is reloaded even after a failed delete, while the cache is reloaded only on
    // success.
    if (executa([&] { excluiParametro(contexto_.dados.fatura(), indice, quem_); })) recarregaCache();
    recarrega();
}

// Returns true only when the action completes. Both handled exception kinds return false, and
// exceptions not derived from std::exception pass through.
bool AbaParametros::executa(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const data::RegraViolada& e) {
        // A missing right is a warning, not a database error.
        contexto_.mensagens.show(data::MessageService::Kind::Warning, e.mensagem());
    } catch (const std::exception&) {
        // The lambda runs while the catch is active, so throw; rethrows the caught exception, and
        // protegido reports it as it would any database error.
        contexto_.protegido([] { throw; });
    }
    return false;
}

void AbaParametros::recuperaParametros() {
    ResultadoSemeadura r;
    // The company's UF is read before seeding and passed to recupera.
    const QString uf = contexto_.dados.empresa().texto(QStringLiteral("UF"));
    // When protegido fails, r keeps its default state.
    contexto_.protegido([&] { r = SemeadorParametros(contexto_.dados.fatura(), filtro_.sistema, quem_).recupera(uf); });
    // Finally, also after an error: the whole list and the tree again.
    filtro_.grupo.clear();
    filtro_.busca.clear();
    recarrega();
    montaArvore();
    // A completed run is shown as information and an unfinished one as a warning; an empty message
    // shows nothing.
    if (!r.mensagem.isEmpty())
        contexto_.mensagens.show(r.concluida ? data::MessageService::Kind::Information : data::MessageService::Kind::Warning, r.mensagem);
    recarregaCache();
}

void AbaParametros::recarregaCache() {
    // What LerParametro answers follows the list at once, not after a restart.
    contexto_.protegido([&] { contexto_.dados.parametros().carrega(contexto_.dados.fatura(), filtro_.sistema); });
}

}  // namespace admin
