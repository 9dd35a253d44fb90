/*
 * Builds the planning grid from the finance database's natures and departments, fills it with the
 * amounts moved or budgeted in a period, rolls them up into summary rows and stores a grid back as
 * budget rows. GradePlanejamento keeps one optional amount per nature row and value column.
 * calculaUtilizado and calculaOrcado zero it and add grouped query rows into cells through
 * somaNaCelula. They then run a roll-up pass and totaliza, in that order, so "Total" sums already
 * rolled-up departments. geraOrcamento reads the stored rows once, then inserts or updates one row
 * per non-summary cell in one transaction it commits at the end.
 */
#include "budget/planejamento.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace budget {

using money::Money;

// The last day is the first of the next month minus one day: month 2 of a leap year runs from the
// 1st to the 29th of February.
PeriodoPlanejamento periodoDoPlanejamento(int mes, int ano, bool anual) {
    if (anual) return {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const QDate de(ano, mes, 1);
    return {de, de.addMonths(1).addDays(-1)};
}

GradePlanejamento::GradePlanejamento(std::vector<NaturezaOperacao> naturezas, std::vector<Departamento> departamentos,
                                     bool global)
    : naturezas_(std::move(naturezas)), global_(global) {
    // A global grid discards the departments given, so colunas() is 1 and every department lookup
    // answers column 0.
    if (!global) departamentos_ = std::move(departamentos);
    for (int i = 0; i < linhas(); ++i) porNatureza_.insert(naturezas_[size_t(i)].custos, i);
    // Department k goes to column k + 1 because column 0 is "Total"; a repeated code keeps the
    // last index inserted.
    for (int k = 0; k < int(departamentos_.size()); ++k) porDepartamento_.insert(departamentos_[size_t(k)].depto, k + 1);
    // Cells start at 0 rather than empty, so a fresh grid has no "Valor Nulo" cells.
    valores_.assign(naturezas_.size(), std::vector<std::optional<Money>>(size_t(colunas()), Money()));
}

void GradePlanejamento::zera() {
    for (auto& linha : valores_)
        for (auto& v : linha) v = Money();
}

// Global: any department code, known or not, lands in column 0; otherwise an unknown code gives -1
// and somaNaCelula drops the amount.
int GradePlanejamento::colunaDoDepartamento(int depto) const { return global_ ? 0 : porDepartamento_.value(depto, -1); }

std::vector<int> GradePlanejamento::colunasDeValor() const {
    if (global_) return {0};
    std::vector<int> c;
    for (int k = 1; k < colunas(); ++k) c.push_back(k);
    return c;
}

void GradePlanejamento::somaPorPrefixo() {
    // Sums read this snapshot, so each row adds the values its followers had before the pass.
    const auto antes = valores_;
    for (int c : colunasDeValor())
        for (int r = 0; r < linhas(); ++r) {
            const QString& codigo = naturezas_[size_t(r)].contas;
            Money soma = antes[size_t(r)][size_t(c)].value_or(Money());
            // The scan stops at the first following row whose code does not start with this one,
            // so descendants count only while they follow without a gap. Example: "1" = 10, "1.1"
            // = 20, "1.1.1" = 30 give 60, 50 and 30.
            for (int j = r + 1; j < linhas() && naturezas_[size_t(j)].contas.startsWith(codigo); ++j)
                soma += antes[size_t(j)][size_t(c)].value_or(Money());
            valores_[size_t(r)][size_t(c)] = soma;
        }
}

// Pass by the first `k` characters: a row whose first k characters differ from those of the
// row that started the current group starts a new group; the starting row receives the values
// of the rows of its group (only those whose code is `tamanho` characters long, when given).
void GradePlanejamento::somaPorNiveis() {
    const struct { int k, tamanho; } passes[] = {{5, 0}, {3, 5}, {1, 3}};
    for (int c : colunasDeValor())
        for (const auto& p : passes) {
            int inicio = -1;
            for (int r = 0; r < linhas(); ++r) {
                const QString& codigo = naturezas_[size_t(r)].contas;
                // A group is compared against its starting row, not the previous row; the starting
                // row keeps its own value and only receives.
                if (inicio < 0 || codigo.left(p.k) != naturezas_[size_t(inicio)].contas.left(p.k)) {
                    inicio = r;
                    continue;
                }
                if (p.tamanho != 0 && codigo.size() != p.tamanho) continue;
                auto& alvo = valores_[size_t(inicio)][size_t(c)];
                alvo = alvo.value_or(Money()) + valores_[size_t(r)][size_t(c)].value_or(Money());
            }
        }
}

void GradePlanejamento::totaliza() {
    // A global grid's only value column is column 0, which must not be overwritten.
    if (global_) return;
    for (auto& linha : valores_) {
        Money t;
        for (size_t k = 1; k < linha.size(); ++k) t += linha[k].value_or(Money());
        linha[0] = t;
    }
}

GradePlanejamento gradeDoFinanceiro(fb::Attachment& financeiro, bool global) {
    fb::Transaction tx(financeiro, fb::Transaction::Mode::ReadOnly);
    return GradePlanejamento(leNaturezas(financeiro, tx), global ? std::vector<Departamento>{} : leDepartamentos(financeiro, tx),
                             global);
}

namespace {

// Adds (or subtracts) a grouped amount to the cell of its nature and department.
void somaNaCelula(GradePlanejamento& g, int custos, int depto, Money valor, bool soma, bool pulaResumo) {
    const int r = g.linhaDaNatureza(custos);
    const int c = g.colunaDoDepartamento(depto);
    // Amounts of natures or departments absent from the grid are dropped silently.
    if (r < 0 || c < 0) return;
    // With pulaResumo, summary rows get their figures only from the roll-up passes; an empty cell
    // counts as 0 below.
    if (pulaResumo && g.naturezas()[size_t(r)].resumo) return;
    const Money atual = g.valor(r, c).value_or(Money());
    g.poe(r, c, soma ? atual + valor : atual - valor);
}

}  // namespace

void calculaUtilizado(fb::Attachment& fin, GradePlanejamento& g, const PeriodoPlanejamento& p) {
    // Zeroing first keeps a second "Calcular" from adding onto the previous figures.
    g.zera();
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    {
        fb::Statement st(fin, tx,
                         // A year holds about all the shares: the engine joins them faster by
                         // hashing the movements of the period ("+ 0" keeps it from looking each
                         // share's movement up by its key). Entries and exits are netted in the
                         // sum, which halves the rows the engine sorts and returns.
                         QStringLiteral("SELECT MC.CUSTOS, COALESCE(MC.DEPTO, 0), SUM(IIF(M.TIPO = 'E', MC.VALOR, -MC.VALOR))"
                                        " FROM MOVCUSTOS MC JOIN MOVIMEN M ON M.NUMERO + 0 = MC.NUMERO + 0"
                                        " WHERE M.DATA1 >= :DE AND M.DATA1 <= :ATE GROUP BY 1, 2"));
        st.bind("DE", p.de).bind("ATE", p.ate);
        auto rs = st.executeQuery();
        // Rows without a department come as department 0: global grids put them in "Total", others
        // keep them only if some department has code 0.
        while (rs.next())
            somaNaCelula(g, rs.getInt(0).value_or(0), rs.getInt(1).value_or(0),
                         Money::fromDouble(rs.getDouble(2).value_or(0)), true, false);
    }
    {
        // Only open titles (no DATABAIXA) due in the period, both bounds inclusive.
        fb::Statement st(fin, tx,
                         QStringLiteral("SELECT C3.CUSTOS, COALESCE(C3.DEPTO, 0), C1.TIPO, SUM(C3.VALOR) FROM CPR3 C3"
                                        " JOIN CPR1 C1 ON C1.NUMEROCPR = C3.NUMEROCPR"
                                        " WHERE C3.DATABAIXA IS NULL AND C3.VENCIMENTO BETWEEN :DE AND :ATE"
                                        " GROUP BY 1, 2, 3"));
        st.bind("DE", p.de).bind("ATE", p.ate);
        auto rs = st.executeQuery();
        // Type "R" adds and any other type subtracts; unlike the movements, summary natures are
        // skipped.
        while (rs.next())
            somaNaCelula(g, rs.getInt(0).value_or(0), rs.getInt(1).value_or(0),
                         Money::fromDouble(rs.getDouble(3).value_or(0)), rs.text(2).trimmed() == u"R", true);
    }
    // The roll-up runs before totaliza so "Total" sums rolled-up department cells.
    g.somaPorPrefixo();
    g.totaliza();
}

void calculaOrcado(fb::Attachment& fin, GradePlanejamento& g, int ano, std::optional<int> mes) {
    g.zera();
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    // Without a month, "1 = 1" sums every row of the year, monthly and annual alike, whereas in
    // leGuardados no month means only rows with MES empty.
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT CUSTOS, COALESCE(DEPTO, 0), SUM(ORCAMENTO) FROM ORCAMENTO"
                                    " WHERE ANO = :ANO AND %1 GROUP BY 1, 2")
                         .arg(mes ? QStringLiteral("MES = :MES") : QStringLiteral("1 = 1")));
    st.bind("ANO", ano);
    if (mes) st.bind("MES", *mes);
    auto rs = st.executeQuery();
    while (rs.next())
        somaNaCelula(g, rs.getInt(0).value_or(0), rs.getInt(1).value_or(0), Money::fromDouble(rs.getDouble(2).value_or(0)),
                     true, true);
    g.somaPorNiveis();
    g.totaliza();
}

QString mensagemValorNulo(const QString& departamento, const QString& natureza, bool global) {
    QString m;
    // Lines are separated by carriage returns; a global grid has no department line.
    if (!global) m = QStringLiteral("Departamento: ") + departamento + u'\r';
    return m + QStringLiteral("Natureza de Operação: ") + natureza +
           QStringLiteral("\rValor Nulo. O Valor deve Ser = 0 na planilha\rquando este não Existir");
}

namespace {

struct Guardado {
    int indice = 0;
    Money valor;
};

// The stored rows of the year (and month; annual rows have none), by nature and department.
QHash<QPair<int, int>, Guardado> leGuardados(fb::Attachment& fin, fb::Transaction& tx, int ano, std::optional<int> mes,
                                              bool global) {
    // INDICE order makes the first row read per nature and department the one with the lowest
    // INDICE.
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT INDICE, CUSTOS, COALESCE(DEPTO, 0), ORCAMENTO FROM ORCAMENTO"
                                    " WHERE ANO = :ANO AND %1 ORDER BY INDICE")
                         .arg(mes ? QStringLiteral("MES = :MES") : QStringLiteral("MES IS NULL")));
    st.bind("ANO", ano);
    if (mes) st.bind("MES", *mes);
    auto rs = st.executeQuery();
    QHash<QPair<int, int>, Guardado> r;
    while (rs.next()) {
        // A global grid keys every row by department 0, so only the first row of each nature is
        // kept.
        const QPair<int, int> chave(rs.getInt(1).value_or(0), global ? 0 : rs.getInt(2).value_or(0));
        if (r.contains(chave)) continue;  // the first stored row is the one kept up to date
        r.insert(chave, {rs.getInt(0).value_or(0), Money::fromDouble(rs.getDouble(3).value_or(0))});
    }
    return r;
}

}  // namespace

ResultadoGeracao geraOrcamento(fb::Attachment& fin, const GradePlanejamento& g, int ano, std::optional<int> mes,
                               int usuario) {
    ResultadoGeracao res;
    // A writable transaction: the read and every write share it, and nothing is stored before the
    // commit at the end.
    fb::Transaction tx(fin);
    const auto guardados = leGuardados(fin, tx, ano, mes, g.global());
    fb::Statement inclui(fin, tx,
                         QStringLiteral("INSERT INTO ORCAMENTO (CUSTOS, DEPTO, ANO, MES, ORCAMENTO, USER1, DATA1)"
                                        " VALUES (:CUSTOS, :DEPTO, :ANO, :MES, :VALOR, :U, CURRENT_TIMESTAMP)"));
    fb::Statement altera(fin, tx,
                         QStringLiteral("UPDATE ORCAMENTO SET ORCAMENTO = :VALOR, USER2 = :U, DATA2 = CURRENT_TIMESTAMP"
                                        " WHERE INDICE = :INDICE"));
    for (int r = 0; r < g.linhas(); ++r) {
        const NaturezaOperacao& n = g.naturezas()[size_t(r)];
        if (n.resumo) continue;
        for (int c : g.colunasDeValor()) {
            // Column c holds department c - 1 because column 0 is "Total"; a global grid stores
            // column 0 with no department.
            const int depto = g.global() ? 0 : g.departamentos()[size_t(c - 1)].depto;
            const auto valor = g.valor(r, c);
            // An empty cell writes nothing and leaves any stored row as it was.
            if (!valor) {
                res.nulos << mensagemValorNulo(g.global() ? QString() : g.departamentos()[size_t(c - 1)].nome, n.nome,
                                               g.global());
                continue;
            }
            auto it = guardados.constFind(qMakePair(n.custos, depto));
            if (it == guardados.cend()) {
                // A zero adds no row, but a zero over a stored row updates it to 0 below.
                if (valor->isZero()) continue;
                // DEPTO is NULL when global and MES NULL for annual rows, matching the COALESCE
                // and MES IS NULL of the reads.
                inclui.bind("CUSTOS", n.custos).bind("DEPTO", g.global() ? QVariant() : QVariant(depto)).bind("ANO", ano);
                inclui.bind("MES", mes ? QVariant(*mes) : QVariant()).bind("VALOR", valor->toDouble()).bind("U", usuario);
                inclui.execute();
                ++res.incluidas;
            } else if (it->valor != *valor) {
                altera.bind("VALOR", valor->toDouble()).bind("U", usuario).bind("INDICE", it->indice).execute();
                ++res.alteradas;
            }
        }
    }
    tx.commit();
    return res;
}

}  // namespace budget
