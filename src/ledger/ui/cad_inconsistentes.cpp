/*
 * Lists accounting postings in a grid and runs the correction on them. TCad_Inconsistentes builds
 * the date filter and buttons and hands each query's cursor to ModeloInconsistentes, which pulls
 * rows from it in pages as the view asks. Applying the filter opens the cursor for the dates, and
 * cancelling opens it with no period. Corrigir drops the cursor, corrects the period, reopens the
 * filtered list and reports the result. Every query and correction goes through a fresh
 * LancamentosInconsistentes built from the session's accounting database, the user in use and the
 * optional finance database.
 */
#include "ledger/ui/cad_inconsistentes.h"

#include <QAbstractTableModel>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "data/messages/message_service.h"
#include "data/money/money.h"
#include "data/session/dados.h"
#include "ui/campo_data.h"
#include "ui/marca_campos.h"

namespace ledger {

// The rows of the listing, fetched from the cursor a page at a time as the grid asks.
class ModeloInconsistentes : public QAbstractTableModel {
public:
    ModeloInconsistentes(const data::MascaraContabil& mascara, QObject* pai) : QAbstractTableModel(pai), mascara_(mascara) {}

    // Old rows and cursor go together in one reset. A null cursor leaves an empty grid that asks
    // for no more rows. The first page is fetched at once, so the grid does not wait for a scroll
    // to show anything.
    void abre(std::unique_ptr<LancamentosInconsistentes::Cursor> cursor) {
        beginResetModel();
        linhas_.clear();
        cursor_ = std::move(cursor);
        endResetModel();
        if (canFetchMore({})) fetchMore({});
    }

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(linhas_.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(titulos().size()); }
    // More rows can come as long as a cursor is held; fetchMore releases it once it runs out.
    bool canFetchMore(const QModelIndex& pai) const override { return !pai.isValid() && cursor_ != nullptr; }
    void fetchMore(const QModelIndex& pai) override {
        if (pai.isValid() || !cursor_) return;
        std::vector<LinhaInconsistente> novas;
        // Reads up to kPagina rows and drops the cursor when it returns nothing: 1200 postings
        // arrive as 500, 500 and 200, and the third read also releases the cursor.
        for (int i = 0; i < kPagina; ++i) {
            auto l = cursor_->proxima();
            if (!l) {
                cursor_.reset();
                break;
            }
            novas.push_back(std::move(*l));
        }
        // Insertion is announced only when rows came in, since an empty batch would give a last
        // row before the first.
        if (novas.empty()) return;
        beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + novas.size()) - 1);
        for (auto& l : novas) linhas_.push_back(std::move(l));
        endInsertRows();
    }

    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid() || i.row() >= int(linhas_.size())) return {};
        const LinhaInconsistente& l = linhas_[size_t(i.row())];
        // Only the value column is right-aligned; roles other than alignment and display get
        // nothing.
        if (papel == Qt::TextAlignmentRole && i.column() == 7) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (papel != Qt::DisplayRole) return {};
        switch (i.column()) {
        case 0: return l.numero;
        case 1: return l.data.toString(QStringLiteral("dd/MM/yyyy"));
        // Optional fields without a value show as an empty cell, and the code is put through the
        // mask only when present.
        case 2: return l.codigoContabil ? QVariant(*l.codigoContabil) : QVariant();
        case 3: return l.contas.isEmpty() ? QString() : mascara_.formata(l.contas);
        case 4: return l.nome;
        case 5: return l.historico;
        case 6: return l.tipo;
        case 7: {
            if (!l.valor) return {};
            // A value that Money cannot hold shows as an empty cell.
            const auto m = money::Money::tryFromDouble(*l.valor);
            return m ? m->format() : QString();
        }
        case 8: return l.lote ? QVariant(*l.lote) : QVariant();
        case 9: return l.importado;
        }
        return {};
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole) return titulos().value(secao);
        return QAbstractTableModel::headerData(secao, o, papel);
    }

    static const QStringList& titulos() {
        static const QStringList t = {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Resumido"),
                                      QStringLiteral("Cod. Contábil"), QStringLiteral("Descrição da Conta"),
                                      QStringLiteral("Historico"), QStringLiteral("Tipo"), QStringLiteral("Valor"),
                                      QStringLiteral("Lote"), QStringLiteral("Importado")};
        return t;
    }

private:
    static constexpr int kPagina = 500;
    const data::MascaraContabil& mascara_;
    std::unique_ptr<LancamentosInconsistentes::Cursor> cursor_;
    std::vector<LinhaInconsistente> linhas_;
};

// mascara_ is declared after contexto_, so the moved-in context is already in place when the mask
// parameter is read.
TCad_Inconsistentes::TCad_Inconsistentes(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent)
    : QWidget(parent),
      contexto_(std::move(contexto)),
      financeiro_(financeiro),
      mascara_(data::MascaraContabil::deTexto(contexto_.dados.LerParametro(QStringLiteral("mascaracontabil")))) {
    setObjectName(QStringLiteral("TCad_Inconsistentes"));
    setWindowTitle(QStringLiteral("Ajuste em Lançamentos Inconsistêntes"));
    auto* layout = new QVBoxLayout(this);

    auto* filtro = new QGroupBox(QStringLiteral(" Filtrar Lançamentos "), this);
    auto* linha = new QHBoxLayout(filtro);
    de_ = ui::novoCampoData(QStringLiteral("De"), filtro);
    ate_ = ui::novoCampoData(QStringLiteral("Ate"), filtro);
    // The current month, to begin with.
    const QDate hoje = QDate::currentDate();
    de_->setDate(QDate(hoje.year(), hoje.month(), 1));
    ate_->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar Filtro"), filtro);
    aplicar->setObjectName(QStringLiteral("AplicarFiltro"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar Filtro"), filtro);
    cancelar->setObjectName(QStringLiteral("CancelarFiltro"));
    corrigir_ = new QPushButton(QStringLiteral("Corrigir"), filtro);
    corrigir_->setObjectName(QStringLiteral("Corrigir"));
    // Deleting postings takes the module's delete right.
    corrigir_->setEnabled(contexto_.direitos.podeExcluir());
    linha->addWidget(new QLabel(QStringLiteral("De..."), filtro));
    linha->addWidget(de_);
    linha->addWidget(new QLabel(QStringLiteral("Ate..."), filtro));
    linha->addWidget(ate_);
    linha->addWidget(aplicar);
    linha->addWidget(cancelar);
    linha->addWidget(corrigir_);
    linha->addStretch();
    layout->addWidget(filtro);

    // The model keeps a reference to this window's mascara_ rather than a copy.
    modelo_ = new ModeloInconsistentes(mascara_, this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("Grade"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    layout->addWidget(grade_, 1);

    // Field information: the dates filter the postings' DATA; the grid shows the header's, the
    // line's and the chart's columns.
    fb::Attachment& contabil = contexto_.dados.contabil();
    ui::campos::marca(filtro, contabil, QStringLiteral("LANCACONTABIL1"),
                      {{de_, QStringLiteral("DATA")}, {ate_, QStringLiteral("DATA")}});
    ui::campos::marcaGrade(grade_, contabil, QStringLiteral("LANCACONTABIL1"),
                           {QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("LANCACONTABIL2.CODIGOCONTABIL"),
                            QStringLiteral("PLANOCONTAS.CONTAS"), QStringLiteral("PLANOCONTAS.NOME"),
                            QStringLiteral("HISTORICO"), QStringLiteral("LANCACONTABIL2.TIPO"),
                            QStringLiteral("LANCACONTABIL2.VALOR"), QStringLiteral("LOTE"), QStringLiteral("IMPORTADO")});

    connect(aplicar, &QPushButton::clicked, this, &TCad_Inconsistentes::aplicaFiltro);
    connect(cancelar, &QPushButton::clicked, this, &TCad_Inconsistentes::cancelaFiltro);
    // The click ignores the result that corrige returns.
    connect(corrigir_, &QPushButton::clicked, this, [this] { corrige(); });
}

TCad_Inconsistentes::~TCad_Inconsistentes() = default;

PeriodoInconsistentes TCad_Inconsistentes::periodo() const { return {de_->date(), ate_->date()}; }

// Built anew on each call, so it always carries the current user in use.
LancamentosInconsistentes TCad_Inconsistentes::regras() const {
    return LancamentosInconsistentes(contexto_.dados.contabil(), contexto_.dados.usuarioEmUso(), financeiro_);
}

void TCad_Inconsistentes::abre(const std::optional<PeriodoInconsistentes>& p) {
    // If regras().abre throws inside protegido, modelo_->abre is never reached and the grid keeps
    // its old rows.
    contexto_.protegido([&] { modelo_->abre(regras().abre(p)); });
}

void TCad_Inconsistentes::aplicaFiltro() { abre(periodo()); }

// With no period, the cursor lists every posting with its lines.
void TCad_Inconsistentes::cancelaFiltro() { abre(std::nullopt); }

std::optional<ResultadoCorrecao> TCad_Inconsistentes::corrige() {
    // The right is checked again here because corrige can be called without the button.
    if (!contexto_.direitos.podeExcluir()) return std::nullopt;
    std::optional<ResultadoCorrecao> r;
    modelo_->abre(nullptr);  // the grid's cursor is closed before the postings go
    // r stays nullopt when the correction throws inside protegido.
    contexto_.protegido([&] { r = regras().corrige(periodo()); });
    // The grid is reopened for the same dates whether or not the correction succeeded.
    aplicaFiltro();
    if (r)
        contexto_.mensagens.show(r->avisos.empty() ? data::MessageService::Kind::Information
                                                   : data::MessageService::Kind::Warning,
                                 r->mensagem());
    return r;
}

}  // namespace ledger
