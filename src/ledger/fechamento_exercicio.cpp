/*
 * Closes and reopens a fiscal year's result accounts. calculaNa reads the listed accounts and the
 * summed subtree of the result groups, and gets per-account period sums from the injected reader.
 * It rolls each sum up to every listed ancestor and totals revenue and expense at the analytic
 * level. In one write transaction, fecha writes a balanced posting on kCentroFechamento for each
 * analytic account with a non-zero own balance, against the closing account. It then saves and
 * moves the start dates of accounts below group 5. abre delegates to the ABREEXERCICIO procedure
 * and returns its count.
 */
#include "ledger/fechamento_exercicio.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/parametros.h"
#include "ledger/gravador_lancamentos.h"

namespace ledger {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// :CONTAS is the exclusive upper bound. Columns are mapped by position: reduced code (null becomes
// 0), trimmed code, name and start date.
std::vector<ContaFechamento> leContas(fb::Attachment& att, fb::Transaction& tx, const QString& sql,
                                      const QString& limite) {
    fb::Statement st(att, tx, sql);
    st.bind("CONTAS", limite);
    auto rs = st.executeQuery();
    std::vector<ContaFechamento> contas;
    while (rs.next())
        contas.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed(), rs.text(2), rs.getDate(3)});
    return contas;
}

// The lines that earlier closings put on centre 999: a selection of some centres leaves that
// centre out, yet what those closings transferred is closed already.
std::vector<SomaPeriodo> somasDeEncerramentos(fb::Attachment& att, fb::Transaction& tx, const QDate& de,
                                              const QDate& ate) {
    // Per account, amounts before :DE add up as debit minus credit, while from :DE on debits and
    // credits are summed apart, each rounded by ARRED2. A debit of 100.00 and a credit of 40.00
    // before :DE give 60.00 earlier. Only lines of FCH-marked closing postings on
    // kCentroFechamento up to :ATE count.
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT L2.CODIGOCONTABIL + 0,"
                                    " SUM(IIF(L1.DATA < :DE, IIF(L2.TIPO = 'D', 1, -1) * ARRED2(L2.VALOR), 0)),"
                                    " SUM(IIF(L1.DATA >= :DE AND L2.TIPO = 'D', ARRED2(L2.VALOR), 0)),"
                                    " SUM(IIF(L1.DATA >= :DE AND L2.TIPO = 'C', ARRED2(L2.VALOR), 0))"
                                    " FROM LANCACONTABIL1 L1 JOIN LANCACONTABIL2 L2 ON L2.NUMERO = L1.NUMERO"
                                    " WHERE L1.DATA <= :ATE AND L1.ENCERRAMENTO = 'S'"
                                    " AND L1.IMPORTADO STARTING WITH 'FCH' AND L2.CCUSTO = :CENTRO GROUP BY 1"));
    st.bind("DE", de).bind("ATE", ate).bind("CENTRO", kCentroFechamento);
    auto rs = st.executeQuery();
    std::vector<SomaPeriodo> somas;
    while (rs.next())
        somas.push_back({rs.getInt(0).value_or(0), rs.getMoney(1).value_or(money::Money()),
                         rs.getMoney(2).value_or(money::Money()), rs.getMoney(3).value_or(money::Money())});
    return somas;
}

// Binds the value positionally and closes the result set when a row is found.
bool existeRegistro(fb::Attachment& att, fb::Transaction& tx, const QString& sql, const QVariant& valor) {
    fb::Statement st(att, tx, sql);
    st.bind(0, valor);
    auto rs = st.executeQuery();
    const bool achou = rs.next();
    if (achou) rs.close();
    return achou;
}

}  // namespace

// Drops 0, sorts and removes duplicates, so {5, 0, 3, 5} becomes {3, 5}. textoLista writes 0 first
// in every case.
CentrosFechamento CentrosFechamento::lista(QList<int> centros) {
    centros.removeAll(0);
    std::sort(centros.begin(), centros.end());
    centros.erase(std::unique(centros.begin(), centros.end()), centros.end());
    return {false, centros};
}

// With all centres the text is just 0; with {3, 5} it is 0,3,5.
QString CentrosFechamento::textoLista() const {
    QString texto = QStringLiteral("0");
    if (!todos)
        for (int c : marcados) texto += u',' + QString::number(c);
    return texto;
}

// An empty text means valid. Dates are checked for presence, then order, then at least one centre;
// a period where de equals ate is accepted.
QString validaPeriodoFechamento(const PeriodoFechamento& p) {
    if (!p.de.isValid() || !p.ate.isValid()) return QStringLiteral("Informe as datas inicial e final do período.");
    if (p.de > p.ate) return QStringLiteral("A data inicial é posterior à data final.");
    if (p.centros.vazio())
        return QStringLiteral("Nenhum centro de custo selecionado.\rMarque ao menos um centro de custo.");
    return {};
}

ParametrosFechamento ParametrosFechamento::le(fb::Attachment& fatura) {
    return deValores(data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QStringLiteral("ContadeFechamento")),
                     data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QStringLiteral("GrupoFinalFechamento")));
}

// A blank closing account leaves contaFechamento as initialised. A blank final group selects the
// built-in limits below.
ParametrosFechamento ParametrosFechamento::deValores(const QString& contaDeFechamento,
                                                     const QString& grupoFinalFechamento) {
    ParametrosFechamento p;
    if (!contaDeFechamento.trimmed().isEmpty()) p.contaFechamento = contaDeFechamento.trimmed();
    p.grupoFinal = grupoFinalFechamento.trimmed();
    return p;
}

// These limits are exclusive upper bounds compared as text. With "5", codes from "3" up to but not
// including "5" qualify, so 49999 is in and 5 is out.
QString ParametrosFechamento::limiteDaLista() const { return grupoFinal.isEmpty() ? QStringLiteral("8") : grupoFinal; }
QString ParametrosFechamento::limiteDaSubarvore() const {
    return grupoFinal.isEmpty() ? QStringLiteral("5") : grupoFinal;
}

CalculoFechamento calculaFechamento(const std::vector<ContaFechamento>& lista,
                                    const std::vector<ContaFechamento>& subarvore,
                                    const std::vector<SomaPeriodo>& somas, int digitosAnaliticos) {
    CalculoFechamento c;
    c.linhas.reserve(lista.size());
    QHash<QString, std::size_t> porContas;
    for (const ContaFechamento& conta : lista) {
        porContas.insert(conta.contas, c.linhas.size());
        LinhaCalculo l;
        l.codigo = conta.codigo;
        l.contas = conta.contas;
        l.nome = conta.nome;
        c.linhas.push_back(std::move(l));
    }
    QHash<int, QString> somadas;  // reduced code → code, of the accounts whose lines count
    // Only subtree accounts mark their listed line as summed, and only their codes let sums
    // through; sums for any other code are skipped below.
    for (const ContaFechamento& conta : subarvore) {
        somadas.insert(conta.codigo, conta.contas);
        if (auto it = porContas.constFind(conta.contas); it != porContas.cend()) c.linhas[*it].somada = true;
    }
    // Each account's own sums go to itself and to every listed ancestor.
    for (const SomaPeriodo& s : somas) {
        auto conta = somadas.constFind(s.codigo);
        if (conta == somadas.cend()) continue;
        const QString& contas = *conta;
        // Increasing prefixes find the ancestors. For 31101, each listed line among 3, 31, 311,
        // 3110 and 31101 gets the sums. Only the full match adds to saldoProprio; for example, 10
        // earlier plus 50 debit minus 20 credit adds 40.
        for (qsizetype len = 1; len <= contas.size(); ++len) {
            auto a = porContas.constFind(contas.left(len));
            if (a == porContas.cend()) continue;
            LinhaCalculo& l = c.linhas[*a];
            l.anterior += s.anterior;
            l.debito += s.debito;
            l.credito += s.credito;
            if (len == contas.size()) l.saldoProprio += s.anterior + s.debito - s.credito;
        }
    }
    // Only lines whose code length equals the analytic digit count are totalled. Codes starting
    // below 4 go to revenue, the rest to expense.
    for (const LinhaCalculo& l : c.linhas) {
        if (l.contas.size() != digitosAnaliticos) continue;
        (l.contas.at(0) < u'4' ? c.receitas : c.despesas) += l.saldo();
    }
    return c;
}

// Keeps summed lines at or beyond the analytic length, other than the closing account, with a
// non-zero own balance. The pointers refer into c.linhas, so c must outlive the list.
std::vector<const LinhaCalculo*> contasAEncerrar(const CalculoFechamento& c, const QString& contaFechamento,
                                                 int digitosAnaliticos) {
    std::vector<const LinhaCalculo*> contas;
    for (const LinhaCalculo& l : c.linhas)
        if (l.somada && l.contas.size() >= digitosAnaliticos && l.contas != contaFechamento && !l.saldoProprio.isZero())
            contas.push_back(&l);
    return contas;
}

// The FCH prefix is what somasDeEncerramentos uses to recognise earlier closings.
QString marcaFechamento(const QDate& fim) { return QStringLiteral("FCH") + fim.toString(QStringLiteral("dd/MM/yy")); }

QString historicoFechamento(const QDate& de, const QDate& ate, bool todosOsCentros) {
    QString h = QStringLiteral("Fechamento do Exercicio de ") + de.toString(kFormatoData) + QStringLiteral(" até ") +
                ate.toString(kFormatoData);
    if (!todosOsCentros) h += QStringLiteral("\rCentros de Custos: Varios");
    return h;
}

QString mensagemContaAusente(const QString& conta) {
    return QStringLiteral("Impossivel Encerrar Exercicio!\rConta ") + conta + QStringLiteral(" não encontrada") +
           QStringLiteral("\r") + QStringLiteral("Para encerrar o exercicio, favor criar esta") + QStringLiteral("\r") +
           QStringLiteral("conta com a descrição: APURAÇÃO DO RESULTADO DO EXERCICIO");
}

QString mensagemCentroAusente() {
    return QStringLiteral("Impossivel Encerrar Exercicio!\rCentro de Custo %1 não encontrado\r"
                          "Para encerrar o exercicio, favor criar este\rcentro de custo, que recebe as partidas do "
                          "fechamento")
        .arg(kCentroFechamento);
}

FechamentoExercicio::FechamentoExercicio(fb::Attachment& contabil, LeitorSomas leitor, ParametrosFechamento parametros)
    : att_(contabil), leitor_(std::move(leitor)), parametros_(std::move(parametros)) {}

// Validates again because calcula reaches this without fecha's check. For a partial selection the
// reader gets the centre list, and nullopt means all centres. It also gets the negated flag for
// counting closings.
CalculoFechamento FechamentoExercicio::calculaNa(fb::Transaction& tx, const PeriodoFechamento& p,
                                                 bool contaEncerramentos) {
    if (QString erro = validaPeriodoFechamento(p); !erro.isEmpty()) throw FechamentoRecusado(erro);
    const std::vector<ContaFechamento> lista = leContas(
        att_, tx,
        QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, DATAINICIAL FROM PLANOCONTAS"
                       " WHERE (CONTAS >= '3' AND CONTAS < :CONTAS) OR (CONTAS >= '6' AND CONTAS < :CONTAS)"
                       " ORDER BY CONTAS ASC"),
        parametros_.limiteDaLista());
    const std::vector<ContaFechamento> subarvore =
        leContas(att_, tx,
                 QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, DATAINICIAL FROM PLANOCONTAS"
                                " WHERE CONTAS >= '3' AND CONTAS < :CONTAS ORDER BY CONTAS ASC"),
                 parametros_.limiteDaSubarvore());
    const bool semEncerramento = !contaEncerramentos;
    std::optional<QList<int>> centros;
    if (!p.centros.todos) centros = p.centros.marcados;
    std::vector<SomaPeriodo> somas = leitor_(att_, tx, p.de, p.ate, centros, semEncerramento);
    // When the marked centres leave out kCentroFechamento and closings count, earlier closing
    // lines are added back. Without this, already closed accounts would show their pre-closing
    // balance again.
    if (centros && contaEncerramentos && !centros->contains(kCentroFechamento)) {
        const std::vector<SomaPeriodo> fechados = somasDeEncerramentos(att_, tx, p.de, p.ate);
        somas.insert(somas.end(), fechados.begin(), fechados.end());
    }
    return calculaFechamento(lista, subarvore, somas, parametros_.digitosAnaliticos);
}

CalculoFechamento FechamentoExercicio::calcula(const PeriodoFechamento& p) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    // A daily-balance request runs the calculation without counting closing postings.
    return calculaNa(tx, p, !p.saldoDoDia);
}

// Every step runs in one transaction: the lookups, the recalculation, the postings and the date
// moves. A refusal before the commit leaves nothing written.
ResultadoFechamento FechamentoExercicio::fecha(const PeriodoFechamento& p, const AutorGravacao& autor) {
    autor.exigeInclusao();
    if (QString erro = validaPeriodoFechamento(p); !erro.isEmpty()) throw FechamentoRecusado(erro);
    fb::Transaction tx(att_);
    int contaFechamento = 0;
    {
        fb::Statement st(att_, tx, QStringLiteral("SELECT CODIGOCONTABIL FROM PLANOCONTAS WHERE CONTAS = :CONTAS"));
        auto rs = st.bind("CONTAS", parametros_.contaFechamento).executeQuery();
        if (!rs.next()) throw FechamentoRecusado(mensagemContaAusente(parametros_.contaFechamento));
        contaFechamento = rs.getInt(0).value_or(0);
        rs.close();
    }
    if (!existeRegistro(att_, tx, QStringLiteral("SELECT 1 FROM CENTROCUSTO WHERE CENTROCUSTO = ?"), kCentroFechamento))
        throw FechamentoRecusado(mensagemCentroAusente());

    ResultadoFechamento r;
    // Calculated inside the write transaction, so the postings match the sums read there with
    // closings counted.
    r.calculo = calculaNa(tx, p, true);
    {
        GravadorLancamentos gravador(att_, tx);
        // Only the balance check is set here.
        Verificacoes v;
        v.equilibrio = true;
        for (const LinhaCalculo* conta : contasAEncerrar(r.calculo, parametros_.contaFechamento,
                                                         parametros_.digitosAnaliticos)) {
            // A debit own balance is debited on the closing account and credited on the account,
            // bringing the account to zero: 1,200.00 gives D 1,200.00 and C 1,200.00. A negative
            // balance swaps both sides and uses its absolute value.
            const money::Money s = conta->saldoProprio;
            const bool devedor = s > money::Money();
            Lancamento l;
            l.cabecalho.data = p.ate;
            l.cabecalho.historico = historicoFechamento(p.de, p.ate, p.centros.todos);
            l.cabecalho.importado = marcaFechamento(p.ate);
            l.cabecalho.encerramento = true;
            l.linhas.push_back({contaFechamento, devedor ? QStringLiteral("D") : QStringLiteral("C"), s.abs(),
                                kCentroFechamento, QString()});
            l.linhas.push_back({conta->codigo, devedor ? QStringLiteral("C") : QStringLiteral("D"), s.abs(),
                                kCentroFechamento, QString()});
            r.lancamentos.push_back(gravador.grava(l, autor, v));
        }
    }

    // The start dates move to the day after the period; each value replaced is kept (once per
    // closing) so that reopening the year puts it back.
    const QDate nova = p.ate.addDays(1);
    {
        // Saves the start date about to be replaced, keyed by this closing's end and account, for
        // accounts below group 5 not already at the new date. Since it only inserts when no row
        // matches, a repeated closing with the same end keeps the first saved value. It must run
        // before the update below.
        fb::Statement guarda(
            att_, tx,
            QStringLiteral("MERGE INTO FECHAMENTODATAINICIAL F"
                           " USING (SELECT CODIGOCONTABIL, DATAINICIAL FROM PLANOCONTAS"
                           " WHERE CONTAS < '5' AND DATAINICIAL IS DISTINCT FROM :NOVA) P"
                           " ON F.FECHAMENTO = :FIM AND F.CODIGOCONTABIL = P.CODIGOCONTABIL"
                           " WHEN NOT MATCHED THEN INSERT (FECHAMENTO, CODIGOCONTABIL, DATAINICIAL)"
                           " VALUES (:FIM, P.CODIGOCONTABIL, P.DATAINICIAL)"));
        guarda.bind("NOVA", nova).bind("FIM", p.ate).execute();
        fb::Statement move(att_, tx,
                           QStringLiteral("UPDATE PLANOCONTAS SET DATAINICIAL = :NOVA"
                                          " WHERE CONTAS < '5' AND DATAINICIAL IS DISTINCT FROM :NOVA"));
        // The number of rows the update changed becomes contasComNovaData.
        r.contasComNovaData = static_cast<int>(move.bind("NOVA", nova).execute());
    }
    tx.commit();
    return r;
}

// Needs the delete right and a four-digit year. The procedure's LANCAMENTOS value is returned, and
// 0 when it returns no row.
int FechamentoExercicio::abre(int ano, const AutorGravacao& autor) {
    autor.exigeExclusao();
    if (ano < 1000 || ano > 9999) throw FechamentoRecusado(QStringLiteral("Informe o ano com quatro dígitos."));
    fb::Transaction tx(att_);
    int removidos = 0;
    {
        fb::Statement st(att_, tx, QStringLiteral("SELECT LANCAMENTOS FROM ABREEXERCICIO(:ANO)"));
        auto rs = st.bind("ANO", ano).executeQuery();
        if (rs.next()) {
            removidos = rs.getInt(0).value_or(0);
            rs.close();
        }
    }
    tx.commit();
    return removidos;
}

// Going back twelve months means any day of a year suggests the year before it.
int anoSugeridoParaAbertura(const QDate& hoje) { return hoje.addMonths(-12).year(); }

// Only exactly four digits are accepted after trimming, so " 2024 " passes. 0999 matches the
// pattern but fails the ano < 1000 test.
std::optional<int> anoDeAbertura(const QString& texto) {
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    const QString t = texto.trimmed();
    if (!quatroDigitos.match(t).hasMatch()) return std::nullopt;
    const int ano = t.toInt();
    if (ano < 1000) return std::nullopt;
    return ano;
}

QString perguntaAbertura(int ano) { return QStringLiteral("Deseja realmente abrir o Exercício de %1").arg(ano); }
QString mensagemAberturaExecutada() { return QStringLiteral("Abertura do fechamento executado com sucesso"); }
QString mensagemFechamentoExecutado() { return QStringLiteral("Fechamento Executado com Sucesso"); }

}  // namespace ledger
