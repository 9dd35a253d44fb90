/*
 * Turns finance records (bank movements, transfers, titles and write-offs) into ledger postings.
 * Each composer returns a Composicao holding either the posting or the reason it was refused, plus
 * warnings. ParametrosFinanceiro::de reads the company settings and CadastroImportacao::le loads
 * the chart, the cost-centre map and the tax class table from the accounting database; the
 * composers only read these, so both must exist first. Inside a composer, a RecusaFinanceiro
 * thrown by any helper aborts that record and becomes a refusal at the composer's end instead of
 * escaping. History texts come from helpers whose branches follow the company variant and the
 * history flags.
 */
#include "imports/composicao_financeiro.h"

#include <QRegularExpression>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/marca_origem.h"

namespace imports {

namespace {

// The two sides a posting line can take: debit and credit.
const QString kD = QStringLiteral("D");
const QString kC = QStringLiteral("C");

// Why a record cannot be posted; caught where the composition ends.
struct RecusaFinanceiro {
    QString motivo;
};

// Keeps only digit characters, so "1.1.01-2" becomes "11012". Chart codes and CNPJs are compared
// in this form.
QString soDigitos(const QString& codigo) {
    QString d;
    for (QChar ch : codigo)
        if (ch.isDigit()) d += ch;
    return d;
}

QString dataBr(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Refuses the record when the code is blank or its digits match no chart account. The reference
// returned points into the register and lives as long as the register does.
const ContaDoPlano& exigeConta(const CadastroImportacao& c, const QString& codigo) {
    if (codigo.trimmed().isEmpty()) throw RecusaFinanceiro{QStringLiteral("código cóntábil vazio")};
    const ContaDoPlano* conta = c.conta(codigo);
    if (!conta) throw RecusaFinanceiro{QStringLiteral("Conta Contábil não Cadastrada\rConta: ") + codigo.trimmed()};
    return *conta;
}

// A setting that is missing, non-numeric or zero refuses the record, with the same message for any
// of the three accounts.
int contaDoParametro(const QString& valor) {
    bool ok = false;
    const int codigo = valor.trimmed().toInt(&ok);
    if (!ok || codigo == 0)
        throw RecusaFinanceiro{QStringLiteral("Favor Configurar em Cadastro de Empresas->Aba Parametros\ra conta para "
                                              "Juros Pagos, Juros Recebidos e Descontos Concedidos para Prosseguir")};
    return codigo;
}

// Only "D" maps to "C"; any other side, including "C", gives "D".
QString oposto(const QString& lado) { return lado == kD ? kC : kD; }

ledger::LinhaLancamento linha(int conta, const QString& lado, money::Money valor, int centro,
                              const QString& historico = {}) {
    return {conta, lado, valor, centro, historico};
}

// The posting is empty, while the reason and the warnings gathered before the refusal are kept.
Composicao recusada(const RecusaFinanceiro& r, QStringList avisos) { return {std::nullopt, r.motivo, std::move(avisos)}; }

// ", emissão: dd/mm/aaaa, competência: dd/mm/aaaa", each date only when there is one.
QString datasDoTitulo(const TituloFinanceiro& t, const QString& emissao = QStringLiteral(", emissão: ")) {
    QString s;
    if (t.emissao.isValid()) s += emissao + dataBr(t.emissao);
    if (t.competencia.isValid()) s += QStringLiteral(", competência: ") + dataBr(t.competencia);
    return s;
}

// "Pago a <name>, <type>, Nº: <doc>[, emissão..., competência...], ref.: <history>", each part
// only when present (`numero` is how the document number is introduced).
QString pagoA(const TituloFinanceiro* t, const ParametrosFinanceiro& par, const QString& numero) {
    // With a null title the result is just "Pago a , ", since each part after the name needs a
    // title.
    QString h = QStringLiteral("Pago a ");
    if (t && !t->nome.isEmpty()) h += t->nome;
    h += QStringLiteral(", ");
    if (t && !t->tipoDoc.isEmpty()) h += t->tipoDoc;
    if (t && !t->documento.isEmpty()) h += numero + t->documento;
    if (t && par.emissaoNoHistorico) h += datasDoTitulo(*t);
    if (t && !t->historico.isEmpty()) h += QStringLiteral(", ref.: ") + t->historico;
    return h;
}

QString historicoDaParcela(const ParcelaLigada& p, const ContaDoPlano& conta, const ParametrosFinanceiro& par) {
    const TituloFinanceiro& t = p.titulo;
    // The branches are tried in order: variant A, the CPR flag, the per-account flag, then
    // receivable titles, which keep their own history. Only payable titles reach the detailed
    // text. Under variant A a title without a document gets an empty history.
    if (par.variante == VarianteEmpresa::A)
        return t.documento.isEmpty() ? QString()
                                     : QStringLiteral("VR. REF. PGTO. NF.") + t.documento + u' ' + t.nome + QStringLiteral("; ");
    if (par.historicoContasCpr) return pagoA(&t, par, QStringLiteral(", nº: "));
    if (par.historicoContas) return conta.historicoPadrao + QStringLiteral(" CONF. DOCUMENTO ") + t.documento;
    if (!t.aPagar()) return t.historico;
    QString h = QStringLiteral("Pago a ") + t.nome + QStringLiteral(", ");
    if (!t.tipoDoc.isEmpty()) h += t.tipoDoc;
    if (!t.documento.isEmpty()) h += QStringLiteral(", nº: ") + t.documento;
    return h + QStringLiteral(", emissão: ") + dataBr(t.emissao) + QStringLiteral(", competência: ") +
           dataBr(t.competencia) + QStringLiteral(" , ") + t.historico;
}

struct ItemImposto {
    QString item;
    money::Money valor;
};

// The withholding, interest and discount lines a settled parcel brings to its movement.
std::vector<ItemImposto> impostosDaParcela(const ParcelaLigada& p, const ParametrosFinanceiro& par, int k) {
    const ImpostosTitulo& i = p.titulo.impostos;
    // Without composition, each tax is split evenly across k settlements (IRRF 10.00 with k 2
    // gives 5.00), and interest and the parcel discount are left out. With composition, full
    // amounts are used, and a payable title can carry two DESCONTO items: the parcel's and the
    // title's.
    if (!par.composicao) {
        auto parte = [k](money::Money v) { return money::Money::fromDouble(v.toDouble() / k); };
        return {{QStringLiteral("IRRF"), parte(i.irrf)},   {QStringLiteral("COFINS"), parte(i.cofins)},
                {QStringLiteral("PIS"), parte(i.pis)},     {QStringLiteral("ISS"), parte(i.iss)},
                {QStringLiteral("CSL"), parte(i.csl)},     {QStringLiteral("ICMS"), parte(i.icms)},
                {QStringLiteral("GLOSA"), parte(i.glosa)}, {QStringLiteral("INSS"), parte(i.inss)}};
    }
    std::vector<ItemImposto> itens{{QStringLiteral("IRRF"), i.irrf},
                                   {QStringLiteral("COFINS"), i.cofins},
                                   {QStringLiteral("PIS"), i.pis},
                                   {QStringLiteral("ISS"), i.iss},
                                   {QStringLiteral("TAXAJUROS"), p.acrescimoParcela},
                                   {QStringLiteral("ICMS"), i.icms},
                                   {QStringLiteral("GLOSA"), i.glosa},
                                   {QStringLiteral("DESCONTO"), p.descontoParcela}};
    if (p.titulo.aPagar() && !par.naoImportaDescontoCpr) itens.push_back({QStringLiteral("DESCONTO"), i.desconto});
    itens.push_back({QStringLiteral("CSL"), i.csl});
    itens.push_back({QStringLiteral("INSS"), i.inss});
    return itens;
}

QString historicoDoImposto(const QString& item) {
    // The ICMS slot is described as the administrative fee, matching the texts used for the
    // title's withholdings.
    return item == QLatin1String("ICMS") ? QStringLiteral("VL RETIDO DE TAXA ADMINISTRATIVA")
                                         : QStringLiteral("VL RETIDO DE ") + item;
}

// Settled on other dates than this parcel: the tax is shared among those settlements.
int outrasDatasDeBaixa(const ParcelaLigada& p) {
    // Example: settlements on 01/03, 10/03 and 20/03, with this parcel settled on 10/03, give k 2.
    // A title settled only on this parcel's date gives 0, raised to 1 so callers can divide by it.
    int k = 0;
    for (const auto& [data, soma] : p.baixasDoTitulo)
        if (data != p.dataBaixa) ++k;
    return k == 0 ? 1 : k;
}

}  // namespace

// --- parameters and accounting register --------------------------------------------------

ParametrosFinanceiro ParametrosFinanceiro::de(const std::function<QString(const QString&)>& ler,
                                              const QString& cnpjEmpresa) {
    // A flag is on only for "S", in either case, after trimming. Any other value, including empty,
    // leaves it off.
    auto sim = [&](const char* nome) { return ler(QString::fromLatin1(nome)).trimmed().toUpper() == QLatin1String("S"); };
    ParametrosFinanceiro p;
    p.jurosRecebidos = ler(QStringLiteral("jurosrecebidos")).trimmed();
    p.jurosPagos = ler(QStringLiteral("jurospagos")).trimmed();
    p.descConcedidos = ler(QStringLiteral("descconcedidos")).trimmed();
    p.historicoCheque = ler(QStringLiteral("historicocheque")).trimmed();
    p.limitaHistTrans = sim("limitahisttrans");
    p.historicoContas = sim("HistoricoContas");
    p.historicoContasCpr = sim("HistoricoContasCPR");
    p.composicao = sim("ComposicaoContabil");
    p.naoImportaDescontoCpr = sim("NaoImportaDescontoCPR");
    p.naoUsarHistoricoCpr = sim("NaoUsarHistoricoCpr");
    p.somenteConcluidos = sim("ImportarMovimentoConcluido");
    p.pelaConciliacao = sim("SemprePelaConciliacao");
    const QString cnpj = soDigitos(cnpjEmpresa);
    // Lists may separate CNPJs with commas, semicolons or whitespace, and each entry is compared
    // by digits only, so punctuation does not matter. With no company CNPJ, no list matches.
    auto ehDaLista = [&](const char* nome) {
        if (cnpj.isEmpty()) return false;
        for (const QString& item : ler(QString::fromLatin1(nome)).split(QRegularExpression(QStringLiteral("[,;\\s]+")),
                                                                        Qt::SkipEmptyParts))
            if (soDigitos(item) == cnpj) return true;
        return false;
    };
    // A company listed for more than one variant gets the first of A, B, C. A company on no list
    // keeps the default variant.
    if (ehDaLista("CnpjImportacaoVarianteA")) p.variante = VarianteEmpresa::A;
    else if (ehDaLista("CnpjImportacaoVarianteB")) p.variante = VarianteEmpresa::B;
    else if (ehDaLista("CnpjImportacaoVarianteC")) p.variante = VarianteEmpresa::C;
    // Variants A and B set the fallback cost centre to 1; other companies keep the default.
    if (p.variante == VarianteEmpresa::A || p.variante == VarianteEmpresa::B) p.centroSemCorrespondencia = 1;
    p.ocultaGlosaPerda = ehDaLista("CnpjOcultaGlosaPerda");
    // The window ticks the dates in the histories for variant A; it may be changed there.
    p.emissaoNoHistorico = p.variante == VarianteEmpresa::A;
    bool ok = false;
    const int federais = ler(QStringLiteral("ContaImpostosFederaisRetidos")).trimmed().toInt(&ok);
    // Only a positive integer replaces the default account used for the combined federal
    // withholdings.
    if (ok && federais > 0) p.contaImpostosFederais = federais;
    return p;
}

QString ParametrosFinanceiro::faltaContasDeJuros() const {
    // Returns the first failing check's message, or empty when all three accounts parse as
    // non-zero numbers. compoeMovimento runs the same checks again, but only when it needs a
    // balancing line.
    try {
        contaDoParametro(jurosRecebidos);
        contaDoParametro(jurosPagos);
        contaDoParametro(descConcedidos);
    } catch (const RecusaFinanceiro& r) {
        return r.motivo;
    }
    return {};
}

void CadastroImportacao::adicionaConta(const QString& contas, int codigo, const QString& historicoPadrao) {
    // try_emplace keeps the first account loaded for a digit key; later rows with the same digits
    // are ignored.
    contas_.try_emplace(soDigitos(contas), ContaDoPlano{codigo, historicoPadrao});
}

void CadastroImportacao::adicionaCentro(int deptoFinanceiro, int centro) { centros_.try_emplace(deptoFinanceiro, centro); }

void CadastroImportacao::adicionaClasse(const QString& operacao, const QString& item, const QString& contas,
                                        const QString& tipo) {
    // Keys and side are trimmed and upper-cased. For a repeated key the first row loaded wins.
    classe_.try_emplace({operacao.trimmed().toUpper(), item.trimmed().toUpper()},
                        ContaDaClasse{contas.trimmed(), tipo.trimmed().toUpper()});
}

const ContaDoPlano* CadastroImportacao::conta(const QString& estruturado) const {
    const QString digitos = soDigitos(estruturado);
    // A blank or digit-free code never matches, even when a chart row was stored under the empty
    // key.
    if (digitos.isEmpty()) return nullptr;
    auto it = contas_.find(digitos);
    return it == contas_.end() ? nullptr : &it->second;
}

// No department, or one missing from the map, falls to the fallback centre given to le.
int CadastroImportacao::centro(std::optional<int> depto) const {
    if (depto) {
        auto it = centros_.find(*depto);
        if (it != centros_.end()) return it->second;
    }
    return semCorrespondencia_;
}

const ContaDaClasse* CadastroImportacao::classe(const QString& operacao, const QString& item) const {
    // Only the operation is normalized here. Callers pass upper-case item names such as "IRRF" so
    // they match the upper-cased stored items.
    auto it = classe_.find({operacao.trimmed().toUpper(), item});
    return it == classe_.end() ? nullptr : &it->second;
}

// All three reads share the caller's transaction. Column indexes are zero-based: the chart's code
// is column 0 and its structured code column 1.
CadastroImportacao CadastroImportacao::le(fb::Attachment& contabil, fb::Transaction& tx, int semCorrespondencia) {
    CadastroImportacao c;
    c.semCorrespondencia_ = semCorrespondencia;
    {
        fb::Statement st(contabil, tx, QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, HISTORICOPADRAO FROM PLANOCONTAS"));
        auto rs = st.executeQuery();
        while (rs.next())
            c.adicionaConta(rs.getString(1).value_or(QString()), rs.getInt(0).value_or(0),
                            rs.getString(2).value_or(QString()).trimmed());
    }
    {
        // Ordered by centre, so for a department mapped to several centres try_emplace keeps the
        // lowest.
        fb::Statement st(contabil, tx,
                         QStringLiteral("SELECT CCUSTOFIN, CENTROCUSTO FROM CENTROCUSTO WHERE CCUSTOFIN IS NOT NULL "
                                        "ORDER BY CENTROCUSTO"));
        auto rs = st.executeQuery();
        while (rs.next()) c.adicionaCentro(rs.getInt(0).value_or(0), rs.getInt(1).value_or(0));
    }
    // Ordered so that, among rows with the same operation and item, the one with the smallest
    // CONTAS is kept.
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT OPERACAO, DESCRICAO, CONTAS, TIPO FROM CLASSE "
                                    "ORDER BY OPERACAO, DESCRICAO, CONTAS"));
    auto rs = st.executeQuery();
    while (rs.next())
        c.adicionaClasse(rs.getString(0).value_or(QString()), rs.getString(1).value_or(QString()),
                         rs.getString(2).value_or(QString()), rs.getString(3).value_or(QString()));
    return c;
}

// --- small rules ------------------------------------------------------------------------

int lote(const QDate& data) {
    if (!data.isValid()) return 0;
    // Day, month and year are joined without padding: 5 March 2024 gives "532024", so lot 532024.
    // An invalid date gives 0.
    return (QString::number(data.day()) + QString::number(data.month()) + QString::number(data.year())).toInt();
}

money::Money pegaRateio(money::Money rateio, money::Money parcial, money::Money total) {
    // Applies the share's percentage of the partial sum to the total. Example: share 30 of 120
    // with total 100 gives 100 × 25 / 100 = 25.00. parcial must not be zero; compoeTitulo checks
    // that before calling.
    return money::Money::fromDouble(total.toDouble() * (rateio.toDouble() * 100.0 / parcial.toDouble()) / 100.0);
}

QString historicoMovimento(const MovimentoFinanceiro& m, const ParametrosFinanceiro& p) {
    QString h;
    if (!m.parcelas.empty() && p.varianteBouC()) {
        // The last parcel read gives the history.
        const TituloFinanceiro& t = m.parcelas.back().titulo;
        h = QStringLiteral("Pago a ") + t.nome + QStringLiteral(", ") + t.tipoDoc + QStringLiteral(", Nº: ") + t.documento;
        if (p.emissaoNoHistorico)
            h += QStringLiteral(", Emissão: ") + dataBr(t.emissao) + QStringLiteral(", competência: ") +
                 dataBr(t.competencia) + QStringLiteral(", ");
        h += QStringLiteral(" ref.: ") + t.historico;
        // Trimmed so that an empty ref. part leaves no trailing space before DOCUMENTO.
        if (!m.cheque.isEmpty()) h = h.trimmed() + QStringLiteral(" DOCUMENTO: ") + m.cheque;
    } else if (!m.parcelas.empty()) {
        // Outside variants B and C every parcel is listed, as "nf.<doc> <name>, " or just "<name>,
        // " when there is no document. Then come the last parcel's emission date and the
        // movement's own history.
        QString pagos;
        for (const ParcelaLigada& parcela : m.parcelas) {
            const TituloFinanceiro& t = parcela.titulo;
            pagos += t.documento.isEmpty() ? t.nome + QStringLiteral(", ")
                                           : QStringLiteral("nf.") + t.documento + u' ' + t.nome + QStringLiteral(", ");
        }
        h = QStringLiteral("Pago a ") + pagos + QStringLiteral("emissão: ") + dataBr(m.parcelas.back().titulo.emissao) +
            QStringLiteral(", ") + m.historico;
        if (!m.cheque.isEmpty()) h += QStringLiteral(", DOCUMENTO: ") + m.cheque;
    }
    // A movement without parcels, or one whose built history is blank, falls back in order: its
    // history with the carrier, then its history with the cheque, then a fixed text.
    if (h.trimmed().isEmpty()) {
        if (!m.portador.isEmpty()) {
            h = m.historico + QStringLiteral(", ") + m.portador;
        } else if (!m.historico.isEmpty()) {
            h = m.historico;
            if (!m.cheque.isEmpty())
                h += p.historicoCheque.isEmpty() ? QStringLiteral(", Conf. documento núm. ") + m.cheque
                                                 : QStringLiteral(", ") + p.historicoCheque + u' ' + m.cheque;
        } else {
            h = QStringLiteral("Importado sem Historico");
        }
    }
    // Any history starting with that text, in any case, is replaced whole by the short form.
    if (p.limitaHistTrans && h.left(20).toUpper() == QLatin1String("TRANSF. ENTRE CONTAS"))
        h = QStringLiteral("Transf. entre contas");
    return h;
}

QString historicoTitulo(const TituloFinanceiro& t, const ParametrosFinanceiro& p) {
    // Under variant A, receivables keep their history and payables are described as a provision,
    // with the NF number when there is a document.
    if (p.variante == VarianteEmpresa::A) {
        if (!t.aPagar()) return t.historico.isEmpty() ? QStringLiteral("Importado sem Historico") : t.historico;
        return t.documento.isEmpty() ? QStringLiteral("VR. REF. PROVISÃO ") + t.nome
                                     : QStringLiteral("VR. REF. PROVISÃO NF.") + t.documento + u' ' + t.nome;
    }
    // Variants B and C always use the full descriptive form, even when some of its parts are
    // empty.
    if (p.varianteBouC()) {
        QString h = QStringLiteral("Valor ") + t.nome + QStringLiteral(", ") + t.tipoDoc + QStringLiteral(", Nº: ") +
                    t.documento;
        if (p.emissaoNoHistorico)
            h += QStringLiteral(", emissão: ") + dataBr(t.emissao) + QStringLiteral(", competência: ") + dataBr(t.competencia);
        return h + QStringLiteral(", Ref.: ") + t.historico;
    }
    // For other companies an empty history is checked first, so naoUsarHistoricoCpr only takes
    // effect when the title has a history.
    if (t.historico.isEmpty()) return QStringLiteral("Importado sem Historico");
    if (p.naoUsarHistoricoCpr) return QStringLiteral("Valor liq. conf. NF ") + t.documento + QStringLiteral(", ") + t.nome;
    if (t.documento.isEmpty()) return t.historico + QStringLiteral(", ") + t.nome;
    return t.historico + QStringLiteral(", NF: ") + t.documento + QStringLiteral(", ") + t.nome;
}

// --- movements and transfers ------------------------------------------------------------

Composicao compoeMovimento(const MovimentoFinanceiro& m, const ParametrosFinanceiro& p, const CadastroImportacao& c) {
    QStringList avisos;
    try {
        ledger::Lancamento l;
        ledger::CabecalhoLancamento& cab = l.cabecalho;
        // Reconciliation dating uses data2, and when data2 is absent the header date is an invalid
        // QDate. The lot always comes from data1.
        cab.data = p.pelaConciliacao ? m.data2.value_or(QDate()) : m.data1;
        cab.historico = historicoMovimento(m, p);
        cab.importado = ledger::MarcaOrigem::deMovimento(m.numero);
        cab.lote = lote(m.data1);
        cab.documento = m.cheque.left(20);

        // A balancing line takes its cost centre from the first nature's department.
        const std::optional<int> deptoAtual = m.naturezas.empty() ? std::nullopt : m.naturezas.front().depto;
        const bool naturezaSemConta =
            !m.naturezas.empty() && m.naturezas.front().contaNatureza.startsWith(QLatin1String("0000"));
        // An early check on the first parcel only. The parcel loop below repeats it for each
        // parcel that has a counterpart account.
        if (!m.parcelas.empty() && !m.parcelas.front().titulo.contrapartida().isEmpty() && !naturezaSemConta &&
            m.parcelas.front().dataBaixa != m.data1)
            throw RecusaFinanceiro{QStringLiteral("A Data da baixa no lancamento %1 em movimento bancário não confere com "
                                                  "o lançamento de baixa \rFavor verificar o lançamento")
                                       .arg(m.numero)};

        // An outflow (tipo "S") credits the bank and debits the counterparts; anything else is the
        // reverse.
        const QString ladoBanco = m.tipo == QLatin1String("S") ? kC : kD;
        const QString ladoContra = oposto(ladoBanco);
        const ContaDoPlano& banco = exigeConta(c, m.contaBanco);
        QString historicoBanco;
        if (p.varianteBouC())
            historicoBanco = pagoA(m.parcelas.empty() ? nullptr : &m.parcelas.back().titulo, p, QStringLiteral(", Nº: "));
        else if (p.historicoContas)
            historicoBanco = banco.historicoPadrao + QStringLiteral("CONF. DOCUMENTO ");
        // The bank line carries the full movement value. The counterpart and tax lines below are
        // measured against it when balancing.
        l.linhas.push_back(linha(banco.codigo, ladoBanco, m.valor, c.centro(m.deptoBanco), historicoBanco));

        money::Money soma;  // what the counterpart lines settle, net of the tax lines
        bool temContrapartida = false;
        if (m.parcelas.empty()) {
            for (const NaturezaMovimento& n : m.naturezas) {
                int conta = 0;
                // An advance posts every nature to the advance account, and a missing one refuses
                // the whole movement. Otherwise, natures with no account or one starting with
                // "0000" are skipped.
                if (m.adiantamento) {
                    if (!m.contaAdiantamento)
                        throw RecusaFinanceiro{QStringLiteral("Conta Contábil não Cadastrada para adiantamento\rFornecedor: ") +
                                               QString::number(m.codPortador.value_or(0))};
                    conta = exigeConta(c, *m.contaAdiantamento).codigo;
                } else {
                    if (n.contaNatureza.isEmpty() || n.contaNatureza.startsWith(QLatin1String("0000"))) continue;
                    conta = exigeConta(c, n.contaNatureza).codigo;
                }
                l.linhas.push_back(linha(conta, ladoContra, n.valor, c.centro(n.depto)));
                soma += n.valor;
                temContrapartida = true;
            }
        } else if (!naturezaSemConta) {
            for (const ParcelaLigada& parcela : m.parcelas) {
                const QString contra = parcela.titulo.contrapartida();
                if (contra.isEmpty()) continue;
                if (parcela.dataBaixa != m.data1)
                    throw RecusaFinanceiro{QStringLiteral("A data da baixa no lançamento %1 em movimento bancário não "
                                                          "confere com o lançamento de baixa \rFavor verificar o lançamento")
                                               .arg(m.numero)};
                const int k = outrasDatasDeBaixa(parcela);
                // When k is 2 or more, the title's last recorded settlement sum is posted instead
                // of the parcel value. Example: k 2 and a last settlement of 40.00 post 40.00.
                const money::Money valor =
                    k < 2 || parcela.baixasDoTitulo.empty() ? parcela.parcela : parcela.baixasDoTitulo.back().second;
                const ContaDoPlano& conta = exigeConta(c, contra);
                const int centro = c.centro(parcela.depto);
                l.linhas.push_back(linha(conta.codigo, ladoContra, valor, centro, historicoDaParcela(parcela, conta, p)));
                soma += valor;
                temContrapartida = true;
                for (const ItemImposto& imposto : impostosDaParcela(parcela, p, k)) {
                    // Items under one cent are dropped. A missing class or account drops only that
                    // line, with a warning, leaving the gap for the balancing line.
                    if (imposto.valor < money::Money::fromCents(1)) continue;
                    const ContaDaClasse* classe = c.classe(m.tipo, imposto.item);
                    const ContaDoPlano* contaImposto = classe ? c.conta(classe->contas) : nullptr;
                    if (!contaImposto) {
                        avisos << QStringLiteral("Movimento %1: sem conta para %2; a linha ficou de fora")
                                      .arg(m.numero)
                                      .arg(imposto.item);
                        continue;
                    }
                    // A tax line gets its own history only without composition and only for a
                    // credit-side class.
                    const bool historico = !p.composicao && classe->tipo == kC;
                    l.linhas.push_back(linha(contaImposto->codigo, classe->tipo, imposto.valor, centro,
                                             historico ? historicoDoImposto(imposto.item) : QString()));
                    // Tax lines reduce soma, the net the counterparts settle, which later decides
                    // between discount and interest paid.
                    soma -= imposto.valor;
                }
            }
        }
        if (temContrapartida) {
            // The difference left is put where the settlement rule puts it, in the amount that
            // balances the posting.
            const ledger::Saldos s = ledger::somaLinhas(l.linhas);
            if (!s.diferenca.isZero()) {
                int conta = 0;
                QString lado;
                // Examples: an inflow of 100.00 against parcels credited at 98.00 leaves debits
                // above credits, so 2.00 is credited to interest received. An outflow of 100.00
                // against counterparts debited at 95.00 gives soma 95.00, not above the value, so
                // 5.00 is debited to interest paid. An inflow of 100.00 against parcels credited
                // at 105.00 gives soma above the value, so 5.00 is debited to discounts granted.
                if (s.debitos > s.creditos) {
                    // Missing or zero parameter accounts refuse the movement only here, when a
                    // difference actually has to be posted.
                    conta = contaDoParametro(p.jurosRecebidos);
                    lado = kC;
                } else {
                    conta = contaDoParametro(soma > m.valor ? p.descConcedidos : p.jurosPagos);
                    lado = kD;
                }
                l.linhas.push_back(linha(conta, lado, s.diferenca.abs(), c.centro(deptoAtual)));
            }
        }
        return {std::move(l), {}, avisos};
    } catch (const RecusaFinanceiro& r) {
        return recusada(r, avisos);
    }
}

Composicao compoeTransferencia(const TransferenciaFinanceiro& t, const ParametrosFinanceiro& p,
                               const CadastroImportacao& c) {
    // A blank code, or one not in the chart, refuses the transfer and names the bank account.
    auto contaDoBanco = [&](const QString& codigo, const QString& banco) {
        const ContaDoPlano* conta = codigo.isEmpty() ? nullptr : c.conta(codigo);
        if (!conta)
            throw RecusaFinanceiro{QStringLiteral("Conta contábil não cadastrada para a conta-corrente ") + banco};
        return conta->codigo;
    };
    try {
        ledger::Lancamento l;
        ledger::CabecalhoLancamento& cab = l.cabecalho;
        // The destination is resolved first, so when both accounts are missing the message names
        // the destination bank.
        const int destino = contaDoBanco(t.contaDestino, t.bancoDestino);
        const int origem = contaDoBanco(t.contaOrigem, t.bancoOrigem);
        cab.data = p.pelaConciliacao ? t.data2.value_or(QDate()) : t.data1;
        cab.historico = QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS.");
        if (!t.cheque.isEmpty()) cab.historico += QStringLiteral("DOCUMENTO: ") + t.cheque;
        cab.importado = ledger::MarcaOrigem::deMovimento(t.origem);
        cab.lote = lote(t.data1);
        cab.documento = t.cheque.left(20);
        cab.transferencia = true;
        // Transfer lines carry the finance department number itself as their cost centre.
        l.linhas.push_back(linha(origem, kC, t.valorOrigem, t.deptoOrigem, t.historicoOrigem));
        // Origin and destination values are posted as given, with no balancing line, so the two
        // sides agree only when the values do.
        l.linhas.push_back(linha(destino, kD, t.valorDestino, t.deptoDestino, t.historicoDestino));
        return {std::move(l), {}, {}};
    } catch (const RecusaFinanceiro& r) {
        return recusada(r, {});
    }
}

// --- titles and write-offs --------------------------------------------------------------

namespace {

struct Retencao {
    QString item;
    money::Money valor;
    QString texto;
    QString semClasse;  // warning when CLASSE has no row (empty: none)
    QString semConta;   // warning when its account is not in the chart
};

QString avisoSemClasse(const QString& alvo) {
    return QStringLiteral("Favor cadastrar no Menu: Utilitários >> Contas de Impostos/Outros a conta referente ao ") + alvo +
           u'.';
}

// The standard withholding for a tax: the item goes into the history and the class lookup, while
// nome appears only in the warnings.
Retencao retencaoDeImposto(const char* item, money::Money valor, const QString& nome) {
    return {QString::fromLatin1(item), valor, QStringLiteral("Valor retido %1 ").arg(QString::fromLatin1(item)),
            avisoSemClasse(QStringLiteral("imposto ") + nome),
            QStringLiteral("A conta indicada para lançamento do impostos %1 não foi localizada, favor verificar.").arg(nome)};
}

// The order here is the order of the tax lines in the posting. JUROS and INSS have empty warnings,
// so a missing class or account for them is skipped silently. DESCONTO is left out entirely when
// naoImportaDescontoCpr is set.
std::vector<Retencao> retencoesDoTitulo(const TituloFinanceiro& t, const ParametrosFinanceiro& p) {
    const ImpostosTitulo& i = t.impostos;
    std::vector<Retencao> r{retencaoDeImposto("IRRF", i.irrf, QStringLiteral("IRPF")),
                            retencaoDeImposto("COFINS", i.cofins, QStringLiteral("COFINS")),
                            retencaoDeImposto("PIS", i.pis, QStringLiteral("PIS")),
                            retencaoDeImposto("CSL", i.csl, QStringLiteral("CSL")),
                            retencaoDeImposto("ISS", i.iss, QStringLiteral("ISS"))};
    r.push_back({QStringLiteral("ICMS"), i.icms, QStringLiteral("Valor retido Taxa Administrativa "),
                 avisoSemClasse(QStringLiteral("imposto Taxa administrativa")),
                 QStringLiteral("A conta indicada para lançamento do impostos Taxa Administrativa não foi localizada, "
                                "favor verificar.")});
    r.push_back({QStringLiteral("TAXAJUROS"), i.taxaJuros, QStringLiteral("Valor retido JUROS "), {}, {}});
    r.push_back({QStringLiteral("GLOSA"), i.glosa, QStringLiteral("Valor retido GLOSA "),
                 avisoSemClasse(QStringLiteral("lançamento de GLOSA")),
                 QStringLiteral("A conta indicada para lançamento da GLOSA não foi localizada, favor verificar.")});
    if (!p.naoImportaDescontoCpr)
        r.push_back({QStringLiteral("DESCONTO"), i.desconto, QStringLiteral("Valor retido DESCONTO "),
                     avisoSemClasse(QStringLiteral("lançamento de DESCONTO")),
                     QStringLiteral("A conta indicada para lançamento de DESCONTO não foi localizada, favor verificar.")});
    r.push_back({QStringLiteral("INSS"), i.inss, QStringLiteral("Valor retido INSS "), {}, {}});
    return r;
}

// Type and number are added only together. Dates are added even when invalid, leaving empty text
// after their labels.
QString sufixoDaRetencao(const TituloFinanceiro& t, const ParametrosFinanceiro& p) {
    QString s;
    if (!t.nome.isEmpty()) s += QStringLiteral(", da ") + t.nome;
    if (!t.tipoDoc.isEmpty() && !t.documento.isEmpty())
        s += QStringLiteral(", ") + t.tipoDoc + QStringLiteral(", Nº: ") + t.documento;
    if (p.emissaoNoHistorico)
        s += QStringLiteral(", emissão: ") + dataBr(t.emissao) + QStringLiteral(", competência: ") + dataBr(t.competencia);
    return s;
}

bool ehImpostoFederal(const QString& item) {
    return item == QLatin1String("IRRF") || item == QLatin1String("COFINS") || item == QLatin1String("PIS") ||
           item == QLatin1String("CSL");
}

}  // namespace

Composicao compoeTitulo(const TituloFinanceiro& t, const std::vector<RateioTitulo>& rateio,
                        const ParametrosFinanceiro& p, const CadastroImportacao& c) {
    QStringList avisos;
    try {
        const QString contra = t.contrapartida();
        // A title whose partner has no accounting code is refused before anything else is built.
        if (contra.isEmpty())
            throw RecusaFinanceiro{QStringLiteral("Cliente ou Fornecedor sem código cnntábil \rCadastro nº %1\rNome %2")
                                       .arg(t.clifor)
                                       .arg(t.nome)};
        money::Money parcial;
        for (const RateioTitulo& r : rateio) parcial += r.valor;
        // A zero sum, which also covers an empty rateio, is refused here. This way pegaRateio
        // never divides by zero and rateio.front() below always exists.
        if (parcial.isZero())
            throw RecusaFinanceiro{QStringLiteral("O rateio do título %1 soma zero: não há como repartir o seu valor")
                                       .arg(t.numero)};

        ledger::Lancamento l;
        ledger::CabecalhoLancamento& cab = l.cabecalho;
        // The posting is dated by competence, while its lot comes from the emission date.
        cab.data = t.competencia;
        cab.referencia = t.referencia.left(20);
        cab.importado = ledger::MarcaOrigem::deTitulo(t.numero);
        cab.tipo = t.tipoDocPrimeiraParcela;
        cab.lote = lote(t.emissao);
        cab.historico = historicoTitulo(t, p);

        // A single cost centre, from the first share's department, serves the withholding lines
        // and the partner line.
        const int centro = c.centro(rateio.front().depto);
        money::Money retido;
        if (p.composicao) {
            if (p.variante == VarianteEmpresa::B) {
                // One credit line for the four federal withholdings together.
                const ImpostosTitulo& i = t.impostos;
                const money::Money federais = i.irrf + i.cofins + i.pis + i.csl;
                if (federais >= money::Money::fromCents(1)) {
                    // Posted to the account from the parameters directly, without looking it up in
                    // the chart.
                    l.linhas.push_back(linha(p.contaImpostosFederais, kC, federais, centro,
                                             QStringLiteral("Valor impostos federais retidos (PIS,COFINS,IRRF,CSLL)") +
                                                 sufixoDaRetencao(t, p)));
                    retido += federais;
                }
            }
            for (const Retencao& r : retencoesDoTitulo(t, p)) {
                if (r.valor < money::Money::fromCents(1)) continue;
                // Under variant B the four federal taxes were already posted together above, so
                // they are skipped one by one here.
                if (p.variante == VarianteEmpresa::B && ehImpostoFederal(r.item)) continue;
                const ContaDaClasse* classe = c.classe(t.tipo, r.item);
                // A withholding without a class or chart account is left out with a warning, and
                // its amount is not added to retido. The partner's net below therefore stays
                // higher by that amount.
                if (!classe) {
                    if (!r.semClasse.isEmpty()) avisos << r.semClasse;
                    continue;
                }
                const ContaDoPlano* conta = c.conta(classe->contas);
                if (!conta) {
                    if (!r.semConta.isEmpty()) avisos << r.semConta;
                    continue;
                }
                l.linhas.push_back(linha(conta->codigo, classe->tipo, r.valor, centro, r.texto + sufixoDaRetencao(t, p)));
                retido += r.valor;
            }
        }

        const ImpostosTitulo& i = t.impostos;
        // With composition, the partner gets the gross value less what was actually posted as
        // withholding.
        money::Money liquido = t.valor - retido;
        if (!p.composicao) {
            // Without composition, the net subtracts a fixed set of taxes whatever was posted,
            // leaving out INSS and interest. Example: gross 1000.00 with IRRF 15.00 and ISS 50.00
            // gives 935.00.
            liquido = t.valor - (i.irrf + i.pis + i.glosa + i.csl + i.cofins + i.iss + i.icms);
            if (!p.naoImportaDescontoCpr) liquido -= i.desconto;
        }
        // A payable title credits the partner and debits the natures; a receivable does the
        // reverse.
        const QString ladoContra = t.aPagar() ? kC : kD;
        l.linhas.push_back(linha(exigeConta(c, contra).codigo, ladoContra, liquido, centro));

        // The gross value is shared among the natures in proportion; the cent left over by
        // rounding goes to the last share so that the shares add up to the gross value.
        const bool somaDesconto = !p.composicao && p.naoImportaDescontoCpr;
        money::Money repartido;
        bool todasComConta = true;
        for (size_t n = 0; n < rateio.size(); ++n) {
            const RateioTitulo& r = rateio[n];
            if (r.contaNatureza.isEmpty()) {
                todasComConta = false;
                continue;
            }
            // When discounts are not imported and there is no composition, each share posts its
            // own value plus the title's whole discount, not a proportion.
            money::Money valor = somaDesconto ? r.valor + i.desconto : pegaRateio(r.valor, parcial, t.valor);
            // Example: gross 100.00 over three shares of 10.00 gives 33.33 and 33.33, and the last
            // share takes 100.00 − 66.66 = 33.34. Once any share lacks an account, the last share
            // is no longer adjusted.
            if (!somaDesconto && todasComConta && n + 1 == rateio.size()) valor = t.valor - repartido;
            repartido += valor;
            l.linhas.push_back(linha(exigeConta(c, r.contaNatureza).codigo, oposto(ladoContra), valor, c.centro(r.depto)));
        }
        return {std::move(l), {}, avisos};
    } catch (const RecusaFinanceiro& r) {
        return recusada(r, avisos);
    }
}

Composicao compoeBaixa(const BaixaFinanceiro& b, const ParametrosFinanceiro& p, const CadastroImportacao& c) {
    try {
        ledger::Lancamento l;
        ledger::CabecalhoLancamento& cab = l.cabecalho;
        cab.data = b.dataBaixa;
        // The history reads "<type> de despesa <name>" for titles of type "P" and "de receita" for
        // any other type.
        cab.historico = b.tipoDoc + (b.tipoTitulo == QLatin1String("P") ? QStringLiteral(" de despesa ")
                                                                         : QStringLiteral(" de receita ")) +
                        b.nome;
        cab.importado = ledger::MarcaOrigem::deBaixa(b.numero);
        // The credit line uses cost centre 1 and the debit line the parameters' fallback centre.
        // Both carry the parcel value, so the two lines always match.
        l.linhas.push_back(linha(exigeConta(c, b.contaCredito).codigo, kC, b.parcela, 1));
        l.linhas.push_back(linha(exigeConta(c, b.contaDebito).codigo, kD, b.parcela, p.centroSemCorrespondencia));
        return {std::move(l), {}, {}};
    } catch (const RecusaFinanceiro& r) {
        return recusada(r, {});
    }
}

}  // namespace imports
