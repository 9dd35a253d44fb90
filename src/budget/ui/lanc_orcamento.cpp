/*
 * A table window for one year's financial budget entries. leLinhas loads them from
 * lancamento_orcamento::doAno into linhas_, and the other members index that vector by row
 * position. mostraLinha copies a row into one line edit per column, digitada reads the edits back,
 * grava includes or alters the row and apaga deletes it by INDICE. Each include or alter is
 * stamped with autor_.
 */
#include "budget/ui/lanc_orcamento.h"

#include <QFormLayout>
#include <QLineEdit>

#include "data/regra_violada.h"

namespace budget {

using money::Money;

namespace {

// Sets the order of the form's fields; each edit is named w_ plus its column, which is how campo
// finds it again.
const char* const kColunasLancamento[] = {"ANO", "DEPTO", "CUSTOS", "ORCAMENTO", "PLANOCONTAS_ID"};

QString textoInteiro(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// An empty field means no value, and text that is not an integer, such as "12a" in DEPTO, throws
// RegraViolada naming the column.
std::optional<int> inteiroDoLancamento(const QLineEdit* e, const char* coluna) {
    const QString t = e->text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) throw data::RegraViolada(QStringLiteral("Valor inválido em %1: %2").arg(QLatin1String(coluna), t));
    return v;
}

}  // namespace

TLancOrcamento::TLancOrcamento(ui::ContextoJanela contexto, fb::Attachment& financeiro, int ano, AutorOrcamento autor,
                               QWidget* parent)
    : JanelaTabela(std::move(contexto), parent), financeiro_(financeiro), ano_(ano), autor_(std::move(autor)) {
    setWindowTitle(QStringLiteral("Lançamento do Orçamento"));
    setObjectName(QStringLiteral("TLancOrcamento"));
    auto* layout = new QFormLayout(areaCampos());
    for (const char* c : kColunasLancamento) {
        auto* e = new QLineEdit(areaCampos());
        e->setObjectName(QStringLiteral("w_") + QLatin1String(c));
        layout->addRow(QLatin1String(c), e);
        campos_.push_back(e);
    }
    recarrega();
}

QLineEdit* TLancOrcamento::campo(const char* coluna) const {
    for (QLineEdit* e : campos_)
        if (e->objectName() == QStringLiteral("w_") + QLatin1String(coluna)) return e;
    // An unknown column name gives null.
    return nullptr;
}

// INDICE first, then the five columns in the same order as each list leLinhas builds.
QStringList TLancOrcamento::titulos() const {
    return {QStringLiteral("INDICE"), QStringLiteral("ANO"), QStringLiteral("DEPTO"), QStringLiteral("CUSTOS"),
            QStringLiteral("ORCAMENTO"), QStringLiteral("PLANOCONTAS_ID")};
}

std::vector<QStringList> TLancOrcamento::leLinhas() {
    linhas_ = lancamento_orcamento::doAno(financeiro_, ano_);
    std::vector<QStringList> r;
    for (const LinhaOrcamentoFinanceiro& l : linhas_)
        r.push_back({QString::number(l.indice), textoInteiro(l.ano), textoInteiro(l.depto), textoInteiro(l.custos),
                     l.orcamento ? l.orcamento->format() : QString(), textoInteiro(l.planoContasId)});
    return r;
}

void TLancOrcamento::mostraLinha(int i) {
    // A negative index is a new entry: every field is blank except ANO, which is preset to the
    // window's year.
    LinhaOrcamentoFinanceiro l = i >= 0 ? linhas_.at(size_t(i)) : LinhaOrcamentoFinanceiro{};
    if (i < 0) l.ano = ano_;
    campo("ANO")->setText(textoInteiro(l.ano));
    campo("DEPTO")->setText(textoInteiro(l.depto));
    campo("CUSTOS")->setText(textoInteiro(l.custos));
    campo("ORCAMENTO")->setText(l.orcamento ? l.orcamento->format() : QString());
    campo("PLANOCONTAS_ID")->setText(textoInteiro(l.planoContasId));
}

void TLancOrcamento::abreCampos(bool editavel) {
    for (QLineEdit* e : campos_) e->setReadOnly(!editavel);
}

QWidget* TLancOrcamento::primeiroCampo() const { return campo("CUSTOS"); }

void TLancOrcamento::incluiNatureza(int custos) {
    incluir();
    if (estado() != ui::EstadoRegistro::Incluindo) return;  // no right to include
    // A non-positive custos leaves CUSTOS blank and the focus where incluir put it.
    if (custos > 0) {
        campo("CUSTOS")->setText(QString::number(custos));
        campo("ORCAMENTO")->setFocus();
    }
}

// Moves to the first row of that nature; if there is none, nothing moves.
void TLancOrcamento::posicionaNatureza(int custos) {
    for (std::size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].custos == custos) {
            posiciona(int(i));
            return;
        }
}

LinhaOrcamentoFinanceiro TLancOrcamento::digitada(int i) const {
    // Starting from the stored row keeps its INDICE for an alteration; a new entry starts blank.
    LinhaOrcamentoFinanceiro l = i >= 0 ? linhas_.at(size_t(i)) : LinhaOrcamentoFinanceiro{};
    l.ano = inteiroDoLancamento(campo("ANO"), "ANO");
    l.depto = inteiroDoLancamento(campo("DEPTO"), "DEPTO");
    l.custos = inteiroDoLancamento(campo("CUSTOS"), "CUSTOS");
    l.planoContasId = inteiroDoLancamento(campo("PLANOCONTAS_ID"), "PLANOCONTAS_ID");
    const QString valor = campo("ORCAMENTO")->text().trimmed();
    // An empty ORCAMENTO clears the amount instead of keeping the stored one.
    l.orcamento.reset();
    if (!valor.isEmpty()) {
        l.orcamento = Money::parse(valor);
        if (!l.orcamento) throw data::RegraViolada(QStringLiteral("Valor inválido em ORCAMENTO: %1").arg(valor));
    }
    return l;
}

QStringList TLancOrcamento::grava(bool inclusao, int i) {
    LinhaOrcamentoFinanceiro l = digitada(inclusao ? -1 : i);
    // An inclusion takes the INDICE returned by the insert, and that key is what grava returns.
    if (inclusao) l.indice = lancamento_orcamento::inclui(financeiro_, l, autor_);
    else lancamento_orcamento::altera(financeiro_, l, autor_);
    return {QString::number(l.indice)};
}

void TLancOrcamento::apaga(int i) { lancamento_orcamento::exclui(financeiro_, linhas_.at(size_t(i)).indice); }

}  // namespace budget
