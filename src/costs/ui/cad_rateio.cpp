/*
 * Window for editing the apportionment rows of one account of the chart of accounts. The
 * constructor builds the chart grid above the base table and fills it through carregaPlano.
 * Choosing a chart row while navigating calls recarrega, which asks leLinhas for that account's
 * rows and caches them in linhas_. mostraLinha, digitada, grava and apaga then use a grid row
 * index as the index into that cache, so the cache and the grid must stay in the same order. Rates
 * are read with taxaDigitada and shown with textoDaTaxa.
 */
#include "costs/ui/cad_rateio.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "ui/marca_campos.h"

namespace costs {

// Surrounding spaces are dropped and a comma becomes a point, so " 12,5 " gives 12.5; "abc" throws
// instead of returning nullopt, which would stop a save.
std::optional<double> taxaDigitada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok) throw data::RegraViolada(QStringLiteral("Taxa inválida: %1").arg(t));
    return v;
}

// Always two decimals with a comma, so 12.5 shows as "12,50"; no rate gives an empty text.
QString textoDaTaxa(const std::optional<double>& taxa) {
    return taxa ? QString::number(*taxa, 'f', 2).replace(u'.', u',') : QString();
}

namespace {

QString numeroDoRateio(const std::optional<int>& n) { return n ? QString::number(*n) : QString(); }

// Empty or non-integer text such as "12a" gives nullopt rather than 0.
std::optional<int> inteiroDoCampo(const QLineEdit* e) {
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

TCad_Rateio::TCad_Rateio(ui::ContextoJanela contexto, QWidget* parent) : JanelaTabela(std::move(contexto), parent) {
    setWindowTitle(QStringLiteral("Cadastro de Rateio"));
    const QString textoMascara = this->contexto().dados.LerParametro(QStringLiteral("mascaracontabil"));
    // An empty parameter falls back to the default mask, so account codes are always formatted by
    // some mask.
    mascara_ = data::MascaraContabil::deTexto(textoMascara.isEmpty() ? data::MascaraContabil::kPadrao : textoMascara);

    gradePlano_ = new QTableWidget(this);
    gradePlano_->setObjectName(QStringLiteral("gradePlano"));
    gradePlano_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradePlano_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradePlano_->setSelectionMode(QAbstractItemView::SingleSelection);
    gradePlano_->verticalHeader()->hide();
    gradePlano_->horizontalHeader()->setStretchLastSection(true);
    // Index 0 with stretch 1 puts the chart above the base window's widgets and lets it take the
    // spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, gradePlano_, 1);

    auto* campos = new QFormLayout(areaCampos());
    custos_ = new QLineEdit(areaCampos());
    custos_->setObjectName(QStringLiteral("w_CUSTOS"));
    nomeCentro_ = new QLabel(areaCampos());
    nomeCentro_->setObjectName(QStringLiteral("w_NOME"));
    depto_ = new QLineEdit(areaCampos());
    depto_->setObjectName(QStringLiteral("w_DEPTO"));
    taxa_ = new QLineEdit(areaCampos());
    taxa_->setObjectName(QStringLiteral("w_TAXA"));
    tipo_ = new QComboBox(areaCampos());
    tipo_->setObjectName(QStringLiteral("w_TIPO"));
    tipo_->addItems(tiposDeRateio());
    campos->addRow(QStringLiteral("Custos"), custos_);
    campos->addRow(QStringLiteral("Centro de Custo"), nomeCentro_);
    campos->addRow(QStringLiteral("Depto"), depto_);
    campos->addRow(QStringLiteral("Taxa"), taxa_);
    campos->addRow(QStringLiteral("Tipo"), tipo_);
    connect(custos_, &QLineEdit::editingFinished, this, [this] {
        // The centre is only looked up while a row is being edited, so browsing never raises the
        // "not registered" message.
        if (estado() != ui::EstadoRegistro::Navegando) confereCentro();
    });
    connect(custos_, &QLineEdit::returnPressed, depto_, qOverload<>(&QWidget::setFocus));
    connect(depto_, &QLineEdit::returnPressed, taxa_, qOverload<>(&QWidget::setFocus));
    connect(taxa_, &QLineEdit::returnPressed, tipo_, qOverload<>(&QWidget::setFocus));
    // Only the first argument, the new current row, is used. Rows are reloaded only while
    // navigating, and -1 (no current row) is ignored.
    connect(gradePlano_, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (estado() == ui::EstadoRegistro::Navegando && linha >= 0) recarrega();
    });
    acao(QStringLiteral("Primeiro"))->setToolTip(QStringLiteral("Primeiro Registro"));
    acao(QStringLiteral("Anterior"))->setToolTip(QStringLiteral("Registro Anterior"));
    acao(QStringLiteral("Proximo"))->setToolTip(QStringLiteral("Proximo Registro"));
    acao(QStringLiteral("Ultimo"))->setToolTip(QStringLiteral("Ultimo Registro"));
    fb::Attachment& contabil = this->contexto().dados.contabil();
    ui::campos::marca(areaCampos(), contabil, QStringLiteral("RATEIO"));
    ui::campos::marcaGrade(gradePlano_, contabil, QStringLiteral("PLANOCONTAS"),
                           {QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CONTAS"), QStringLiteral("NOME"),
                            QStringLiteral("DATAINICIAL"), QStringLiteral("DATAFINAL")});
    ui::campos::marcaGrade(grade(), contabil, QStringLiteral("RATEIO"),
                           {QStringLiteral("CUSTOS"), QStringLiteral("DEPTO"), QStringLiteral("CENTROCUSTO.NOME"),
                            QStringLiteral("TAXA"), QStringLiteral("TIPO")});
    carregaPlano();
    recarrega();
}

void TCad_Rateio::carregaPlano() {
    // plano_ is replaced only if the load inside protegido completes.
    this->contexto().protegido([this] { plano_ = rateio::plano(this->contexto().dados.contabil()); });
    // Blocks currentCellChanged while rows are filled and the first one is selected, so the rows
    // are not reloaded once per chart row; the constructor calls recarrega once afterwards.
    QSignalBlocker bloqueio(gradePlano_);
    gradePlano_->setColumnCount(5);
    gradePlano_->setHorizontalHeaderLabels({QStringLiteral("Cod. Contábil"), QStringLiteral("Contas"),
                                            QStringLiteral("Nome"), QStringLiteral("Data Inicial"),
                                            QStringLiteral("Data Final")});
    gradePlano_->setRowCount(int(plano_.size()));
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < int(plano_.size()); ++i) {
        const rateio::ContaDoPlano& c = plano_[size_t(i)];
        const QStringList celulas = {QString::number(c.codigoContabil), mascara_.formata(c.contas), c.nome,
                                     c.dataInicial.toString(fmt), c.dataFinal.toString(fmt)};
        for (int k = 0; k < celulas.size(); ++k) gradePlano_->setItem(i, k, new QTableWidgetItem(celulas[k]));
    }
    gradePlano_->resizeColumnsToContents();
    // Selecting the first account means the first recarrega already has an account to read.
    if (!plano_.empty()) gradePlano_->setCurrentCell(0, 0);
}

int TCad_Rateio::contaSelecionada() const {
    const int i = gradePlano_->currentRow();
    // A missing current row, or one past plano_, gives 0, which leLinhas and grava treat as "no
    // account".
    return i >= 0 && i < int(plano_.size()) ? plano_[size_t(i)].codigoContabil : 0;
}

void TCad_Rateio::selecionaConta(int linhaDoPlano) { gradePlano_->setCurrentCell(linhaDoPlano, 0); }

QStringList TCad_Rateio::titulos() const {
    return {QStringLiteral("Custos"), QStringLiteral("Depto"), QStringLiteral("Centro de Custo"), QStringLiteral("Taxa"),
            QStringLiteral("Tipo")};
}

std::vector<QStringList> TCad_Rateio::leLinhas() {
    linhas_.clear();
    // Without a selected account the cache stays empty and the table shows no rows.
    if (const int conta = contaSelecionada(); conta > 0) linhas_ = rateio::daConta(contexto().dados.contabil(), conta);
    std::vector<QStringList> r;
    for (const LinhaRateio& l : linhas_)
        r.push_back({numeroDoRateio(l.custos), numeroDoRateio(l.depto), l.nomeCentro, textoDaTaxa(l.taxa), l.tipo});
    return r;
}

void TCad_Rateio::mostraLinha(int i) {
    // A negative index clears every input by showing a default row.
    const LinhaRateio l = i >= 0 ? linhas_.at(size_t(i)) : LinhaRateio{};
    custos_->setText(numeroDoRateio(l.custos));
    nomeCentro_->setText(l.nomeCentro);
    depto_->setText(numeroDoRateio(l.depto));
    taxa_->setText(textoDaTaxa(l.taxa));
    // A type not found in tiposDeRateio gives indexOf -1, which is raised to 0, so the first type
    // is shown.
    tipo_->setCurrentIndex(std::max<qsizetype>(0, tiposDeRateio().indexOf(l.tipo)));
}

void TCad_Rateio::abreCampos(bool editavel) {
    custos_->setReadOnly(!editavel);
    depto_->setReadOnly(!editavel);
    taxa_->setReadOnly(!editavel);
    tipo_->setEnabled(editavel);
    // The account stays put while one of its rows is being edited.
    gradePlano_->setEnabled(!editavel);
}

QWidget* TCad_Rateio::primeiroCampo() const { return custos_; }

bool TCad_Rateio::confereCentro() {
    const auto centro = inteiroDoCampo(custos_);
    // An empty or non-numeric centre only clears the name and shows no message.
    if (!centro) {
        nomeCentro_->clear();
        return false;
    }
    std::optional<QString> nome;
    // If the lookup fails inside protegido, the result is false and the shown name is left
    // unchanged.
    if (!contexto().protegido([&] { nome = rateio::nomeDoCentro(contexto().dados.contabil(), *centro); })) return false;
    if (!nome) {
        contexto().mensagens.show(data::MessageService::Kind::Error, QStringLiteral("Centro de Custo não Cadastrado"));
        nomeCentro_->clear();
        return false;
    }
    nomeCentro_->setText(*nome);
    return true;
}

LinhaRateio TCad_Rateio::digitada(int i) const {
    // The row starts from its cached copy, so fields that have no input, such as sequencia,
    // survive an edit. For an insert (-1) it starts from defaults.
    LinhaRateio l = i >= 0 ? linhas_.at(size_t(i)) : LinhaRateio{};
    l.custos = inteiroDoCampo(custos_);
    l.depto = inteiroDoCampo(depto_);
    // A rate that is not a number throws data::RegraViolada here, before anything is written.
    l.taxa = taxaDigitada(taxa_->text());
    l.tipo = tipo_->currentText();
    return l;
}

QStringList TCad_Rateio::grava(bool inclusao, int i) {
    const int conta = contaSelecionada();
    if (conta <= 0) throw data::RegraViolada(QStringLiteral("Selecione a conta do rateio."));
    LinhaRateio l = digitada(inclusao ? -1 : i);
    fb::Attachment& contabil = contexto().dados.contabil();
    const int usuario = contexto().dados.usuarioEmUso();
    if (inclusao) {
        // The new sequence returned by inclui is kept in the row.
        l.sequencia = rateio::inclui(contabil, conta, l, usuario);
    } else {
        rateio::altera(contabil, l, usuario);
    }
    // The rows are found again by their stored values (the grid shows no key).
    return {numeroDoRateio(l.custos)};
}

// The row is deleted by its stored sequence. at() throws for an index outside the cache.
void TCad_Rateio::apaga(int i) { rateio::exclui(contexto().dados.contabil(), linhas_.at(size_t(i)).sequencia); }

}  // namespace costs
