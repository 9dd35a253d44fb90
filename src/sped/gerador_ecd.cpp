/*
 * Writes an ECD (SPED accounting) file from the accounting database. geraEcd runs a Gerador whose
 * roda first checks the inputs. It then reads the chart of accounts and the per-account sums
 * through one read-only transaction, and writes blocks 0, C, I, J and K and block 9 through an
 * ArquivoSped. The finished lines are checked with validaEcd. plano_ and the three hashes built
 * from the chart and the sums are shared by every block writer. passo reports progress and ends
 * the run when the caller's callback declines. Input problems are thrown as GeracaoInterrompida
 * with a type and message.
 */
#include "sped/gerador_ecd.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <array>
#include <optional>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/money/money.h"

namespace sped {

using money::Money;

const QStringList& tiposDeLivroEcd() {
    static const QStringList t = {
        QStringLiteral("G - Livro Diário Geral (completo, sem escrituração auxiliar)"),
        QStringLiteral("R - Livro Diário com Escrituração Resumida (com escrituração auxiliar)"),
        QStringLiteral("A - Livro Diário Auxiliar ao Diário com Escrituração Resumida"),
        QStringLiteral("Z - Razão Auxiliar (Livro Contábil Auxiliar conforme leiaute definido pelo titular da escrituração)"),
        QStringLiteral("B - Livro de Balancetes Diários e Balanços"),
    };
    return t;
}

const QStringList& qualificacoesSignatario() {
    static const QStringList q = {
        QStringLiteral("203 - Diretor"),
        QStringLiteral("204 - Conselheiro de Administração"),
        QStringLiteral("205 - Administrador"),
        QStringLiteral("206 - Administrador do Grupo"),
        QStringLiteral("207 - Administrador de Sociedade Filiada"),
        QStringLiteral("220 - Administrador Judicial – Pessoa Física"),
        QStringLiteral("222 - Administrador Judicial – Pessoa Jurídica - Profissional Responsável"),
        QStringLiteral("223 - Administrador Judicial/Gestor"),
        QStringLiteral("226 - Gestor Judicial"),
        QStringLiteral("309 - Procurador"),
        QStringLiteral("312 - Inventariante"),
        QStringLiteral("313 - Liquidante"),
        QStringLiteral("315 - Interventor"),
        QStringLiteral("801 - Empresário"),
        QStringLiteral("900 - Contador"),
        QStringLiteral("999 - Outros"),
    };
    return q;
}

// 2013 and earlier give "2.00", 2015 gives "4.00", 2016–2017 give "5.00", and 2019 gives "8.00".
// Every other year, 2014 and 2018 included, gives "9.00".
QString versaoLeiauteEcd(int ano) {
    if (ano <= 2013) return QStringLiteral("2.00");
    if (ano == 2015) return QStringLiteral("4.00");
    if (ano == 2016 || ano == 2017) return QStringLiteral("5.00");
    if (ano == 2019) return QStringLiteral("8.00");
    return QStringLiteral("9.00");
}

// Codes whose first digit is 3 or higher are placed under the synthetic "3": "31101" becomes
// "331101". "11201" and an empty code stay as they are.
QString codigoComPrefixo(const QString& contas) {
    return !contas.isEmpty() && contas.at(0) >= u'3' ? QStringLiteral("3") + contas : contas;
}

// The CPF loses up to three dots and one hyphen, so "111.222.333-44" becomes "11122233344". Other
// characters stay.
ParametrosEcd parametrosPadrao(const data::ParametrosModulo& parametros) {
    ParametrosEcd p;
    p.nomeSignatario = parametros.LerParametro(QStringLiteral("nomediretor"));
    QString cpf = parametros.LerParametro(QStringLiteral("cpfdiretor"));
    for (int i = 0; i < 3; ++i) {
        const qsizetype pos = cpf.indexOf(u'.');
        if (pos >= 0) cpf.remove(pos, 1);
    }
    if (const qsizetype pos = cpf.indexOf(u'-'); pos >= 0) cpf.remove(pos, 1);
    p.cpfSignatario = cpf;
    return p;
}

QString mensagemTermino() { return QStringLiteral("Termino da Geração do Sped-Contábil"); }

namespace {

using Tipo = GeracaoInterrompida::Tipo;

// One chart row: the internal code, the account code text, name, type fields, referential code,
// two dates and an optional end date.
struct Conta {
    int codigo = 0;
    QString contas, nome, tipo, tipoConta, referencial;
    QDate data1, data2;
    std::optional<QDate> dataFinal;
};

// The sums of one account's own lines.
struct Somas {
    Money antD, antC;  // before the period, closings included
    // Indexed by month number 1–12; index 0 is never filled.
    std::array<Money, 13> deb{}, cre{};          // by month of the period, closings included
    Money debFech, creFech;                      // the period's closing postings
    Money debAnoAnterior, creAnoAnterior;        // the previous year, closings left out
    // The balance before the period, debits positive.
    Money anterior() const { return antD - antC; }
};

// Level of an account code in I050: balance-sheet groups from 1, result groups one deeper
// (under the synthetic "3").
int nivelI050(const QString& contas) {
    // Code lengths 1, 2, 3 and 5 map to levels 1–4; any other length maps to 5.
    const int n = static_cast<int>(contas.size());
    const int base = n == 1 ? 1 : n == 2 ? 2 : n == 3 ? 3 : n == 5 ? 4 : 5;
    // Result codes sit one level deeper: "3" gives 2, "31101" gives 5, and "11201" gives 4.
    return contas.at(0) < u'3' ? base : base + 1;
}

// The prefix of the account above, by the code lengths of the chart mask (1, 2, 3, 5, 8).
QString prefixoSuperior(const QString& contas) {
    // The level below is the longest mask length shorter than the code. "11201" gives "112",
    // "11201001" gives "11201", and a one-digit code gives "".
    static const int niveis[] = {1, 2, 3, 5, 8};
    int anterior = 0;
    for (int n : niveis) {
        if (n >= contas.size()) break;
        anterior = n;
    }
    return contas.left(anterior);
}

// The formats are tried in order, and the first that parses wins: "31/12/2025" and "31122025" both
// read as that date.
std::optional<QDate> dataDeParametro(const QString& texto) {
    const QString t = texto.trimmed();
    // Text matching none of the formats gives nullopt, which confereEntradas reports as an error.
    for (const char* f : {"dd/MM/yyyy", "ddMMyyyy", "yyyy-MM-dd", "dd.MM.yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

// The text of J800 as a one-line RTF document: plain paragraphs, special characters escaped.
QString rtfDoTexto(const QString& texto) {
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0 ");
    // Every CR LF and lone CR becomes LF, so each line break turns into exactly one "\par".
    const QString t = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Backslash and braces are escaped. "|" is written as its hex escape so the SPED separator
    // never appears in the field. Characters 128–255 become hex escapes ("é" becomes \'e9), and
    // anything above 255 is written as the escape of "?".
    for (QChar c : t) {
        if (c == u'\n') r += QStringLiteral("\\par ");
        else if (c == u'\\' || c == u'{' || c == u'}') r += u'\\', r += c;
        else if (c == u'|') r += QStringLiteral("\\'7c");
        else if (c.unicode() > 127) r += QStringLiteral("\\'%1").arg(c.unicode() <= 255 ? c.unicode() : u'?', 2, 16, QChar(u'0'));
        else r += c;
    }
    // Any text, even empty, yields a complete one-line RTF group.
    r += u'}';
    return r;
}

// Holds references to the caller's objects, so it must not outlive the geraEcd call. Each instance
// writes one file through roda.
class Gerador {
public:
    Gerador(fb::Attachment& att, const data::Registro& empresa, const data::ParametrosModulo& par, const ParametrosEcd& p,
            const AndamentoEcd& andamento)
        : att_(att), empresa_(empresa), par_(par), p_(p), andamento_(andamento), tx_(att, fb::Transaction::Mode::ReadOnly) {}

    // The order matters: the inputs are checked before any reading, and the chart and sums are
    // read before the blocks that use them. Block 9 is written last by conclui.
    ResultadoEcd roda() {
        confereEntradas();
        lePlano();
        leSomas();
        bloco0();
        arq_.registro(QStringLiteral("C001"), {QStringLiteral("1")});
        arq_.encerraBloco(u'C');
        blocoI();
        blocoJ();
        arq_.registro(QStringLiteral("K001"), {QStringLiteral("1")});
        arq_.encerraBloco(u'K');
        arq_.conclui();
        ResultadoEcd r;
        // The lines are checked before arq_ is moved into the result.
        r.erros = validaEcd(arq_.linhas());
        r.arquivo = std::move(arq_);
        r.avisos = avisos_;
        return r;
    }

private:
    void passo(PassoEcd p, const QString& texto = QString()) {
        // With no callback, the run never stops early. A callback that returns false aborts the
        // run with GeracaoCancelada.
        if (andamento_ && !andamento_(p, texto)) throw GeracaoCancelada();
    }
    // Parameters are trimmed, so a value of blanks counts as missing.
    QString param(const char* nome) const { return par_.LerParametro(QString::fromLatin1(nome)).trimmed(); }

    // Checks run in order, and the first failure throws. A missing e-mail is reported as Aviso,
    // and a missing CRC validity as Informacao; the type tells the caller how to show the message.
    void confereEntradas() {
        if (!p_.de.isValid() || !p_.ate.isValid())
            throw GeracaoInterrompida(Tipo::Erro, QStringLiteral("Informe as datas inicial e final do período."));
        if (p_.de > p_.ate)
            throw GeracaoInterrompida(Tipo::Erro, QStringLiteral("A data inicial é posterior à data final."));
        if (p_.de.year() != p_.ate.year())
            throw GeracaoInterrompida(Tipo::Erro, QStringLiteral("O período da ECD deve estar dentro de um mesmo ano."));
        // The book type must be one of the letters G, R, A, B or Z.
        if (!QStringLiteral("GRABZ").contains(p_.tipo))
            throw GeracaoInterrompida(Tipo::Erro, QStringLiteral("Tipo de livro inválido: use G, R, A, B ou Z."));
        if (empresa_.texto(QStringLiteral("CIDADEIBGE")).trimmed().isEmpty())
            throw GeracaoInterrompida(Tipo::Erro, QStringLiteral("Favor informar o Codigo do IBGE da cidade em Cadastro de empresa"));
        if (param("emaildiretor").isEmpty())
            throw GeracaoInterrompida(
                Tipo::Aviso,
                QStringLiteral("Email do diretor não informado, favor preencher parâmetro (emaildiretor) em dados da empresa."));
        if (param("telefonediretor").isEmpty())
            throw GeracaoInterrompida(
                Tipo::Aviso,
                QStringLiteral("Telefone do diretor não informado, favor preencher parâmetro (telefonediretor) em dados da empresa."));
        const QString validade = param("validadeCRCcontador");
        if (validade.isEmpty())
            throw GeracaoInterrompida(
                Tipo::Informacao,
                QStringLiteral("Favor informar a validade do CRCdo Contador,em Utilitários >> Dados da Empresa >> Parâmetros."));
        // The parsed validity is kept for the accountant's J930 line.
        validadeCrc_ = dataDeParametro(validade);
        if (!validadeCrc_)
            throw GeracaoInterrompida(Tipo::Erro,
                                      QStringLiteral("A validade do CRC do Contador (parâmetro validadeCRCcontador) não é uma "
                                                     "data: \"%1\". Informe-a como dd/mm/aaaa.")
                                          .arg(validade));
        // The company variant: a registry whose CNPJ is the one set in the parameters files
        // under the legal name set there.
        cnpj_ = soDigitos(empresa_.texto(QStringLiteral("CNPJ"))).left(14);
        // Only the digits of both CNPJs are compared, and the company's is cut to 14.
        const QString cnpjVariante = soDigitos(param("SpedCNPJVariante"));
        // An empty variant parameter never matches, so the company's own registry is used.
        variante_ = !cnpjVariante.isEmpty() && cnpjVariante == cnpj_;
        nome_ = variante_ ? param("SpedNomeVariante") : empresa_.texto(QStringLiteral("RAZAOSOCIAL")).trimmed();
        if (variante_ && nome_.isEmpty())
            throw GeracaoInterrompida(Tipo::Erro, QStringLiteral("Informe o nome empresarial da variante no parâmetro SpedNomeVariante."));
    }

    void lePlano() {
        fb::Statement st(att_, tx_,
                         QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, CODIGO, DATA1, DATA2, DATAFINAL "
                                        "FROM PLANOCONTAS ORDER BY CONTAS"));
        auto rs = st.executeQuery();
        while (rs.next()) {
            Conta c;
            c.codigo = rs.getInt(0).value_or(0);
            c.contas = rs.text(1).trimmed();
            c.nome = rs.text(2).trimmed();
            c.tipo = rs.text(3).trimmed();
            c.tipoConta = rs.text(4).trimmed();
            c.referencial = rs.text(5).trimmed();
            if (auto d = rs.getDateTime(6)) c.data1 = d->date();
            if (auto d = rs.getDateTime(7)) c.data2 = d->date();
            c.dataFinal = rs.getDate(8);
            // Rows without a code are skipped, so every kept account has a code.
            if (c.contas.isEmpty()) continue;
            // Both indexes point to the account's position in plano_. The query orders by code, so
            // parents come before their children.
            indice_.insert(c.codigo, static_cast<int>(plano_.size()));
            porCodigo_.insert(c.contas, static_cast<int>(plano_.size()));
            plano_.push_back(c);
        }
    }

    // One row per account, month, previous-year flag and closing flag. The sums cover every line
    // up to the period's end.
    void leSomas() {
        passo(PassoEcd::SaldosMensais, QStringLiteral("Saldos"));
        fb::Statement st(
            att_, tx_,
            QStringLiteral(
                "SELECT CONTA, MES, ANO_ANTERIOR, FECH, SUM(DEB), SUM(CRE) FROM ("
                " SELECT L2.CODIGOCONTABIL CONTA,"
                "  IIF(L1.DATA < :DE, 0, EXTRACT(MONTH FROM L1.DATA)) MES,"
                "  IIF(L1.DATA BETWEEN :ANT1 AND :ANT2, 1, 0) ANO_ANTERIOR,"
                "  IIF(L1.ENCERRAMENTO IS NULL OR L1.ENCERRAMENTO = 'N', 0, 1) FECH,"
                "  IIF(L2.TIPO = 'D', CAST(L2.VALOR AS NUMERIC(18,2)), 0) DEB,"
                "  IIF(L2.TIPO = 'C', CAST(L2.VALOR AS NUMERIC(18,2)), 0) CRE"
                " FROM LANCACONTABIL1 L1 JOIN LANCACONTABIL2 L2 ON L2.NUMERO = L1.NUMERO"
                " WHERE L1.DATA <= :ATE) GROUP BY CONTA, MES, ANO_ANTERIOR, FECH"));
        // The whole previous calendar year. For a 2024 period, a line on 15/06/2023 comes back
        // with month 0 and the previous-year flag set.
        const QDate ant1(p_.de.year() - 1, 1, 1), ant2(p_.de.year() - 1, 12, 31);
        st.bind("DE", p_.de).bind("ATE", p_.ate).bind("ANT1", ant1).bind("ANT2", ant2);
        auto rs = st.executeQuery();
        while (rs.next()) {
            const int conta = rs.getInt(0).value_or(0);
            const int mes = rs.getInt(1).value_or(0);
            const bool anoAnterior = rs.getInt(2).value_or(0) == 1;
            const bool fech = rs.getInt(3).value_or(0) == 1;
            const Money d = rs.getMoney(4).value_or(Money()), c = rs.getMoney(5).value_or(Money());
            Somas& s = somas_[conta];
            // Month 0 means a line dated before the period start. Those lines make up the opening
            // balance.
            if (mes == 0) {
                s.antD += d;
                s.antC += c;
                // Previous-year sums leave out closing postings; they feed the prior-year column
                // of J150.
                if (anoAnterior && !fech) {
                    s.debAnoAnterior += d;
                    s.creAnoAnterior += c;
                }
            } else if (mes >= 1 && mes <= 12) {
                s.deb[mes] += d;
                s.cre[mes] += c;
                // Closing postings stay in the monthly sums as well; saldoAntesDoEncerramento
                // subtracts them again.
                if (fech) {
                    s.debFech += d;
                    s.creFech += c;
                }
            }
        }
    }

    void bloco0() {
        // The IBGE code is cut to seven characters.
        const QString ibge = empresa_.texto(QStringLiteral("CIDADEIBGE")).trimmed().left(7);
        QString im = empresa_.texto(QStringLiteral("IM"));
        // Only the first ".", "/" and "-" are removed: "12.345/6-7" becomes "1234567", but a
        // second dot would stay.
        for (QChar c : {QChar(u'.'), QChar(u'/'), QChar(u'-')})
            if (const qsizetype pos = im.indexOf(c); pos >= 0) im.remove(pos, 1);
        const QString uf = empresa_.texto(QStringLiteral("UF")).trimmed();
        arq_.registro(QStringLiteral("0000"),
                      {QStringLiteral("LECD"), data(p_.de), data(p_.ate), nome_, cnpj_, uf,
                       empresa_.texto(QStringLiteral("IE")).trimmed(), ibge, im.trimmed(), QString(), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("0"), QString(),
                       QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
        arq_.registro(QStringLiteral("0001"), {QStringLiteral("0")});
        arq_.registro(QStringLiteral("0007"), {uf, empresa_.texto(QStringLiteral("COD_INSCR")).trimmed()});
        arq_.encerraBloco(u'0');
    }

    QString dataAlteracao(const Conta& c) const {
        // An account that changed after the period start is dated at the period start. Otherwise
        // the later date (data2, then data1) is used, and with neither, the period start.
        if ((c.data1.isValid() && c.data1 > p_.de) || (c.data2.isValid() && c.data2 > p_.de)) return data(p_.de);
        if (c.data2.isValid()) return data(c.data2);
        if (c.data1.isValid()) return data(c.data1);
        return data(p_.de);
    }

    void blocoI() {
        arq_.registro(QStringLiteral("I001"), {QStringLiteral("0")});
        // The layout version follows the year of the period.
        arq_.registro(QStringLiteral("I010"), {QString(p_.tipo), versaoLeiauteEcd(p_.de.year())});
        const std::optional<qint64> numOrd = empresa_.inteiro(QStringLiteral("NUM_ORD"));
        // Cut to 80 characters and trimmed again, so the cut cannot leave trailing blanks.
        const QString finalidade = p_.finalidade.trimmed().left(80).trimmed();
        const auto dataEmpresa = [&](const char* coluna) {
            const QVariant v = empresa_.valor(QString::fromLatin1(coluna));
            return v.isNull() ? QString() : data(v.toDate());
        };
        // NUM_ORD is zero-padded to two digits here (3 becomes "03") and left empty when missing.
        // The line count field is filled by conclui.
        arq_.registro(QStringLiteral("I030"),
                      {QStringLiteral("TERMO DE ABERTURA"), numOrd ? QStringLiteral("%1").arg(*numOrd, 2, 10, QChar(u'0')) : QString(),
                       finalidade, ArquivoSped::kTotalDeLinhas, nome_,
                       variante_ ? QString() : empresa_.texto(QStringLiteral("NIRE")).trimmed().left(11), cnpj_,
                       dataEmpresa("DT_ARQ"), dataEmpresa("DT_ARQ_CONV"), empresa_.texto(QStringLiteral("CIDADE")).trimmed(),
                       data(p_.ate)});
        // Type Z has no chart. Every type gets monthly balances and result balances, G, R and A
        // get postings, and B gets daily trial balances.
        if (p_.tipo != u'Z') planoI050();
        saldosMensais();
        if (p_.tipo == u'G' || p_.tipo == u'R' || p_.tipo == u'A') lancamentos();
        if (p_.tipo == u'B') balancetesDiarios();
        saldosAntesDoEncerramento();
        arq_.encerraBloco(u'I');
    }

    void planoI050() {
        passo(PassoEcd::Plano, QStringLiteral("Plano de contas"));
        // The last code written at each level, indexed by level. Index 1 of the result branch
        // holds the synthetic "3".
        std::array<QString, 8> ultimoNoNivel{};
        bool sinteticaEscrita = false;
        int n = 0;
        for (const Conta& c : plano_) {
            // Accounts in force at some time of the period (or without an end).
            if (c.dataFinal && c.dataFinal->isValid() && *c.dataFinal < p_.de) continue;
            // Progress is reported every 256 accounts, so the callback can cancel without being
            // called per line.
            if ((++n & 255) == 0) passo(PassoEcd::Plano, c.contas);
            const bool resultado = c.contas.at(0) >= u'3';
            const QString dt = dataAlteracao(c);
            // The synthetic "3" is written once, just before the first result account. Result
            // accounts then find their parent at level 1.
            if (resultado && !sinteticaEscrita) {
                arq_.registro(QStringLiteral("I050"), {dt, QStringLiteral("04"), QStringLiteral("S"), QStringLiteral("1"),
                                                       QStringLiteral("3"), QString(), QStringLiteral("RESULTADO DO PERIODO")});
                ultimoNoNivel[1] = QStringLiteral("3");
                sinteticaEscrita = true;
            }
            QString natureza;
            // Accounts starting with 5 take "04" without reading tipoConta. Every other account
            // must have it filled.
            if (c.contas.startsWith(u'5')) {
                natureza = QStringLiteral("04");
            } else {
                if (c.tipoConta.isEmpty())
                    throw GeracaoInterrompida(Tipo::Erro,
                                              QStringLiteral("Tipo de Conta - Campo Obrigatório. Favor Preenche no Plano de Contas\r") +
                                                  c.nome);
                // "1" becomes "01", and a longer value keeps its first two characters.
                natureza = c.tipoConta.rightJustified(2, u'0').left(2);
            }
            // For example, "311" gives level 4 and code "3311", and "31101" gives level 5 and code
            // "331101". Its parent is the last level-4 code, which must prefix it.
            const int nivel = nivelI050(c.contas);
            const QString codigo = codigoComPrefixo(c.contas);
            QString superior;
            // A level-1 account has no parent, so its superior field stays empty.
            if (nivel > 1) {
                superior = ultimoNoNivel[nivel - 1];
                // The account above is the last one written a level up; a chart with a gap
                // would hang the account under another branch.
                if (superior.isEmpty() || !codigo.startsWith(superior))
                    throw GeracaoInterrompida(Tipo::Erro,
                                              QStringLiteral("A conta %1 - %2 não tem a conta superior no plano de contas.")
                                                  .arg(c.contas, c.nome));
            }
            // Type "N" is written as "S", and any other type as "A".
            arq_.registro(QStringLiteral("I050"), {dt, natureza, c.tipo == u"N" ? QStringLiteral("S") : QStringLiteral("A"),
                                                   QString::number(nivel), codigo, superior, textoSemAcento(c.nome)});
            // Levels above 7 share slot 7. Clearing the deeper slots stops a later account from
            // hanging under an earlier branch's child.
            ultimoNoNivel[std::min(nivel, 7)] = codigo;
            for (int k = nivel + 1; k < 8; ++k) ultimoNoNivel[k].clear();
            // Only codes longer than five characters get I051 (when a referential exists) and
            // I052.
            if (c.contas.size() > 5) {
                if (!c.referencial.isEmpty()) arq_.registro(QStringLiteral("I051"), {QString(), c.referencial});
                arq_.registro(QStringLiteral("I052"), {QString(), codigo});
            }
        }
    }

    // The accounts with lines, in code order.
    std::vector<std::pair<const Conta*, const Somas*>> contasComSomas() const {
        std::vector<std::pair<const Conta*, const Somas*>> r;
        for (auto it = somas_.constBegin(); it != somas_.constEnd(); ++it) {
            const auto i = indice_.constFind(it.key());
            // Sums for internal codes missing from the chart are dropped here.
            if (i != indice_.constEnd()) r.emplace_back(&plano_[*i], &it.value());
        }
        // Sorted as text, the same order as the chart.
        std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first->contas < b.first->contas; });
        return r;
    }

    void saldosMensais() {
        const auto contas = contasComSomas();
        // The running balance of each account starts at its opening balance and carries from month
        // to month.
        std::vector<Money> saldo(contas.size());
        for (std::size_t i = 0; i < contas.size(); ++i) saldo[i] = contas[i].second->anterior();
        // confereEntradas keeps the period inside one year, so the months run from the start month
        // to the end month. For 15/03 to 20/05, the I150 lines span 15/03–31/03, 01/04–30/04 and
        // 01/05–20/05.
        for (int mes = p_.de.month(); mes <= p_.ate.month(); ++mes) {
            passo(PassoEcd::SaldosMensais, QStringLiteral("Saldos de %1/%2").arg(mes, 2, 10, QChar(u'0')).arg(p_.de.year()));
            // The first and last months end at the period's own dates.
            const QDate primeiro = std::max(QDate(p_.de.year(), mes, 1), p_.de);
            const QDate ultimo = std::min(QDate(p_.de.year(), mes, 1).addMonths(1).addDays(-1), p_.ate);
            arq_.registro(QStringLiteral("I150"), {data(primeiro), data(ultimo)});
            for (std::size_t i = 0; i < contas.size(); ++i) {
                const Somas& s = *contas[i].second;
                const Money ant = saldo[i], d = s.deb[mes], c = s.cre[mes];
                const Money fim = ant + d - c;
                saldo[i] = fim;
                // A quiet account is not written, but its balance still carries into the next
                // month.
                if (ant.isZero() && d.isZero() && c.isZero()) continue;
                arq_.registro(QStringLiteral("I155"), {codigoComPrefixo(contas[i].first->contas), QString(), valorAbsoluto(ant),
                                                       lado(ant), valor(d), valor(c), valorAbsoluto(fim), lado(fim), QString(),
                                                       QString(), QString(), QString(), QString(), QString()});
            }
        }
    }

    void lancamentos() {
        passo(PassoEcd::Lancamentos, QStringLiteral("Lançamentos"));
        // The warning is only added to avisos_; the lines with unknown centres are still written.
        avisaCentrosNaoCadastrados();
        // Short histories travel inline; only longer ones come as blobs.
        auto historico = [](const QString& coluna, const QString& apelido) {
            return QStringLiteral("IIF(CHAR_LENGTH(%1) <= 4000, CAST(%1 AS VARCHAR(4000) CHARACTER SET UTF8), NULL) %2,"
                                  " IIF(CHAR_LENGTH(%1) > 4000, %1, NULL) %2_LONGO")
                .arg(coluna, apelido);
        };
        fb::Statement st(att_, tx_,
                         QStringLiteral("SELECT L1.NUMERO, L1.DATA, L1.ENCERRAMENTO, L2.CODIGOCONTABIL, L2.TIPO,"
                                        " CAST(L2.VALOR AS NUMERIC(18,2)), ") +
                             historico(QStringLiteral("L2.HISTORICO"), QStringLiteral("H2")) + u',' +
                             historico(QStringLiteral("L1.HISTORICO"), QStringLiteral("H1")) +
                             QStringLiteral(" FROM LANCACONTABIL1 L1 JOIN LANCACONTABIL2 L2 ON L2.NUMERO = L1.NUMERO"
                                            " WHERE L1.DATA BETWEEN :DE AND :ATE"
                                            " ORDER BY L1.IMPORTADO, L1.NUMERO, L2.SEQUENCIA"));
        auto rs = st.bind("DE", p_.de).bind("ATE", p_.ate).executeQuery();
        struct Partida {
            QString conta;
            Money valor;
            QString tipo;
            QString historico;
        };
        std::vector<Partida> partidas;
        qint64 numero = -1;
        QDate dataLanc;
        bool encerramento = false;
        Money debitos;
        qint64 vistos = 0;
        // A posting is written only when it has a number and a nonzero debit total. The I200 value
        // is the sum of its debit lines.
        auto escreve = [&] {
            if (numero < 0 || debitos.isZero()) return;
            arq_.registro(QStringLiteral("I200"), {QString::number(numero), data(dataLanc), valor(debitos),
                                                   encerramento ? QStringLiteral("E") : QStringLiteral("N"), QString(), QString()});
            for (const Partida& p : partidas)
                arq_.registro(QStringLiteral("I250"), {p.conta, QString(), valor(p.valor), p.tipo, QString(), QString(),
                                                       p.historico, QString(), QString(), QString()});
        };
        QString historicoLancamento;
        bool historicoLido = false;
        while (rs.next()) {
            const qint64 n = rs.getInt64(0).value_or(0);
            // Rows arrive grouped by posting number, so a new number closes the previous posting.
            if (n != numero) {
                escreve();
                partidas.clear();
                numero = n;
                dataLanc = rs.getDate(1).value_or(QDate());
                const QString enc = rs.text(2).trimmed();
                // "S" or "Encerramento" in any case marks a closing posting ("E"); anything else
                // is "N".
                encerramento = enc == u"S" || enc.compare(QStringLiteral("Encerramento"), Qt::CaseInsensitive) == 0;
                debitos = Money();
                historicoLido = false;
                if ((++vistos & 1023) == 0) passo(PassoEcd::Lancamentos, QStringLiteral("Lançamento %1").arg(n));
            }
            const auto i = indice_.constFind(rs.getInt(3).value_or(0));
            Partida p;
            // An internal code missing from the chart is written as that number.
            p.conta = i == indice_.constEnd() ? QString::number(rs.getInt(3).value_or(0)) : codigoComPrefixo(plano_[*i].contas);
            p.tipo = rs.text(4).trimmed();
            p.valor = rs.getMoney(5).value_or(Money());
            // The line's history, or the posting's: cleaned in the file, never in the database.
            QString h = rs.isNull(6) ? rs.text(7) : rs.text(6);
            // A blank line history falls back to the posting's history. That history is read once
            // per posting, on the first blank line.
            if (h.trimmed().isEmpty()) {
                if (!historicoLido) {
                    historicoLancamento = rs.isNull(8) ? rs.text(9) : rs.text(8);
                    historicoLido = true;
                }
                h = historicoLancamento;
            }
            p.historico = textoSemAcento(h);
            // Only lines of type "D" add to the posting's total; credits do not.
            if (p.tipo == u"D") debitos += p.valor;
            partidas.push_back(std::move(p));
        }
        // The last posting has no following number to close it, so it is written here.
        escreve();
    }

    // Collects the centres used in the period that are missing from CENTROCUSTO, in ascending
    // order.
    void avisaCentrosNaoCadastrados() {
        fb::Statement st(att_, tx_,
                         QStringLiteral("SELECT DISTINCT L2.CCUSTO FROM LANCACONTABIL1 L1"
                                        " JOIN LANCACONTABIL2 L2 ON L2.NUMERO = L1.NUMERO"
                                        " WHERE L1.DATA BETWEEN :DE AND :ATE AND L2.CCUSTO IS NOT NULL"
                                        " AND NOT EXISTS (SELECT 1 FROM CENTROCUSTO C WHERE C.CENTROCUSTO = L2.CCUSTO)"
                                        " ORDER BY 1"));
        auto rs = st.bind("DE", p_.de).bind("ATE", p_.ate).executeQuery();
        QStringList centros;
        while (rs.next()) centros.append(QString::number(rs.getInt64(0).value_or(0)));
        // Nothing is added when every centre is registered.
        if (!centros.isEmpty())
            avisos_.append(QStringLiteral("Lançamentos com centros de custo não cadastrados (as partidas foram incluídas "
                                          "no arquivo): %1.")
                               .arg(centros.join(QStringLiteral(", "))));
    }

    void balancetesDiarios() {
        passo(PassoEcd::SaldosDiarios, QStringLiteral("Balancetes diários"));
        fb::Statement st(att_, tx_,
                         QStringLiteral("SELECT L1.DATA, L2.CODIGOCONTABIL,"
                                        " SUM(IIF(L2.TIPO = 'D', CAST(L2.VALOR AS NUMERIC(18,2)), 0)),"
                                        " SUM(IIF(L2.TIPO = 'C', CAST(L2.VALOR AS NUMERIC(18,2)), 0))"
                                        " FROM LANCACONTABIL1 L1 JOIN LANCACONTABIL2 L2 ON L2.NUMERO = L1.NUMERO"
                                        " WHERE L1.DATA BETWEEN :DE AND :ATE GROUP BY L1.DATA, L2.CODIGOCONTABIL"));
        auto rs = st.bind("DE", p_.de).bind("ATE", p_.ate).executeQuery();
        // Keyed by date and then account code, so each day's accounts come out in code order.
        // Lines for internal codes outside the chart are left out.
        QMap<QDate, QMap<QString, std::pair<Money, Money>>> dias;
        while (rs.next()) {
            const auto i = indice_.constFind(rs.getInt(1).value_or(0));
            if (i == indice_.constEnd()) continue;
            auto& m = dias[rs.getDate(0).value_or(QDate())][plano_[*i].contas];
            m.first += rs.getMoney(2).value_or(Money());
            m.second += rs.getMoney(3).value_or(Money());
        }
        // Every day of the period gets an I300, including days without lines. Progress is reported
        // on the first of each month.
        for (QDate d = p_.de; d <= p_.ate; d = d.addDays(1)) {
            if (d.day() == 1) passo(PassoEcd::SaldosDiarios, d.toString(QStringLiteral("dd/MM/yyyy")));
            arq_.registro(QStringLiteral("I300"), {data(d)});
            const auto dia = dias.value(d);
            for (auto it = dia.constBegin(); it != dia.constEnd(); ++it) {
                // Accounts with zero debits and zero credits on the day are not written.
                if (it->first.isZero() && it->second.isZero()) continue;
                arq_.registro(QStringLiteral("I310"), {codigoComPrefixo(it.key()), QString(), valor(it->first), valor(it->second),
                                                       QString(), QString()});
            }
        }
    }

    // Months outside the period hold zero, so summing all twelve gives the period's total.
    Money debitoPeriodo(const Somas& s) const {
        Money t;
        for (int m = 1; m <= 12; ++m) t += s.deb[m];
        return t;
    }
    Money creditoPeriodo(const Somas& s) const {
        Money t;
        for (int m = 1; m <= 12; ++m) t += s.cre[m];
        return t;
    }
    // The result balance before the closing postings: opening plus the period's other lines.
    Money saldoAntesDoEncerramento(const Somas& s) const {
        return s.anterior() + (debitoPeriodo(s) - s.debFech) - (creditoPeriodo(s) - s.creFech);
    }

    void saldosAntesDoEncerramento() {
        passo(PassoEcd::SaldosResultado, QStringLiteral("Saldos de resultado"));
        // The balances are dated at the end of the period.
        arq_.registro(QStringLiteral("I350"), {data(p_.ate)});
        for (const auto& [conta, somas] : contasComSomas()) {
            const QChar g = conta->contas.at(0);
            // Only groups 3 to 6 with codes longer than seven characters are written.
            if (g <= u'2' || g >= u'7' || conta->contas.size() <= 7) continue;
            const Money saldo = saldoAntesDoEncerramento(*somas);
            if (saldo.isZero()) continue;
            // A positive balance is a debit. An account whose balance is zero is skipped.
            arq_.registro(QStringLiteral("I355"), {codigoComPrefixo(conta->contas), QString(), valorAbsoluto(saldo),
                                                   saldo.cents() > 0 ? QStringLiteral("D") : QStringLiteral("C"), QString(),
                                                   QString()});
        }
    }

    // Sums of each chart account over its subtree (its code as prefix), for the statements.
    template <typename F> QHash<QString, Money> porSubarvore(F valorDaConta) const {
        QHash<QString, Money> r;
        for (auto it = somas_.constBegin(); it != somas_.constEnd(); ++it) {
            const auto i = indice_.constFind(it.key());
            if (i == indice_.constEnd()) continue;
            const QString& contas = plano_[*i].contas;
            const Money v = valorDaConta(it.value());
            if (v.isZero()) continue;
            // Each prefix that is itself a chart code receives the value. For example, 50 on
            // "11201001" is added to "1", "11", "112", "11201" and "11201001" when those exist.
            for (qsizetype n = 1; n <= contas.size(); ++n) {
                const QString prefixo = contas.left(n);
                if (porCodigo_.contains(prefixo)) r[prefixo] += v;
            }
        }
        return r;
    }

    void blocoJ() {
        arq_.registro(QStringLiteral("J001"), {QStringLiteral("0")});
        arq_.registro(QStringLiteral("J005"), {data(p_.de), data(p_.ate), QStringLiteral("1"), QString()});
        balanco();
        resultado();
        // J800 is written only when a closing-term text was given.
        if (!p_.termoEncerramento.trimmed().isEmpty())
            arq_.registro(QStringLiteral("J800"), {QStringLiteral("099"), QStringLiteral("OUTRAS INFORMACOES"), QString(),
                                                   rtfDoTexto(p_.termoEncerramento.trimmed()), QStringLiteral("J800FIM")});
        // Unlike I030, NUM_ORD here is unpadded, and 0 when missing.
        const qint64 numOrd = empresa_.inteiro(QStringLiteral("NUM_ORD")).value_or(0);
        arq_.registro(QStringLiteral("J900"), {QStringLiteral("TERMO DE ENCERRAMENTO"), QString::number(numOrd),
                                               p_.finalidade.trimmed().left(80).trimmed(), nome_, ArquivoSped::kTotalDeLinhas,
                                               data(p_.de), data(p_.ate)});
        // The chosen qualification: its description and its code.
        const QString qualificacao = p_.qualificacao.trimmed();
        // "205 - Administrador" gives code "205" and description "Administrador". Without " - ",
        // the code stands in for the description too.
        const QString codigoQualif = qualificacao.left(3);
        const QString descricaoQualif = qualificacao.section(QStringLiteral(" - "), 1).trimmed();
        arq_.registro(QStringLiteral("J930"),
                      {p_.nomeSignatario.trimmed(), soDigitos(p_.cpfSignatario), descricaoQualif.isEmpty() ? codigoQualif : descricaoQualif,
                       codigoQualif, QString(), param("emaildiretor").left(60), param("telefonediretor").left(14), QString(),
                       QString(), QString(), QStringLiteral("S")});
        // The accountant's line always uses "CONTADOR" and "900". The CRC validity was parsed by
        // confereEntradas, which throws when it cannot parse it.
        arq_.registro(QStringLiteral("J930"),
                      {param("nomecontador"), soDigitos(param("cpfcontador")), QStringLiteral("CONTADOR"), QStringLiteral("900"),
                       param("crccontador").left(15), param("emailcontador").left(60), param("telefonecontador").left(14),
                       param("ufcontador").left(2), param("NUM_SEQ_CRCcontador"), data(*validadeCrc_), QStringLiteral("N")});
        arq_.encerraBloco(u'J');
    }

    void balanco() {
        passo(PassoEcd::Balanco, QStringLiteral("Balanço patrimonial"));
        // The three sums cover each chart code's whole subtree. The debit and credit sums include
        // the lines before the period.
        const auto ant = porSubarvore([](const Somas& s) { return s.anterior(); });
        const auto deb = porSubarvore([this](const Somas& s) { return s.antD + debitoPeriodo(s); });
        const auto cre = porSubarvore([this](const Somas& s) { return s.antC + creditoPeriodo(s); });
        for (const Conta& c : plano_) {
            // The chart is in text order, so the first code at or above "3" ends the balance-sheet
            // groups.
            if (c.contas >= QStringLiteral("3")) break;
            // Accounts whose end date falls on or before the period's end are left out.
            if (c.dataFinal && c.dataFinal->isValid() && *c.dataFinal <= p_.ate) continue;
            const Money a = ant.value(c.contas), d = deb.value(c.contas), cr = cre.value(c.contas);
            const Money saldo = a + d - cr;
            if (a.isZero() && d.isZero() && cr.isZero() && saldo.isZero()) continue;
            const int n = static_cast<int>(c.contas.size());
            // Codes of mask lengths 1, 2, 3 and 5 are totals ("T"); any other length is detail
            // ("D").
            const bool total = n == 1 || n == 2 || n == 3 || n == 5;
            const int nivel = n == 1 ? 1 : n == 2 ? 2 : n == 3 ? 3 : n == 5 ? 4 : 5;
            // Because d and cr include the pre-period sums, fim works out to d − cr. With antD
            // 300, antC 100, and period debits 50 and credits 20, fim is 350 − 120 = 230.
            const Money fim = saldo - a;
            arq_.registro(QStringLiteral("J100"),
                          {c.contas, total ? QStringLiteral("T") : QStringLiteral("D"), QString::number(nivel),
                           n == 1 ? QString() : prefixoSuperior(c.contas),
                           c.contas.startsWith(u'1') ? QStringLiteral("A") : QStringLiteral("P"), textoSemAcento(c.nome),
                           valorAbsoluto(a), a.cents() > 0 ? QStringLiteral("D") : QStringLiteral("C"), valorAbsoluto(fim),
                           fim.cents() > 0 ? QStringLiteral("D") : QStringLiteral("C"), QString()});
        }
    }

    void resultado() {
        // Current figures exclude the period's closing postings. Prior figures add the previous
        // year's non-closing lines to the opening balance.
        const auto atual = porSubarvore([this](const Somas& s) { return saldoAntesDoEncerramento(s); });
        const auto anterior = porSubarvore([](const Somas& s) { return s.anterior() + s.debAnoAnterior - s.creAnoAnterior; });
        // The J150 order numbers start at 2 and advance only for lines written.
        int ordem = 2;
        for (const Conta& c : plano_) {
            const QChar g = c.contas.at(0);
            // Only groups 3 and 4 appear; group 3 is marked "R" and group 4 "D".
            if (g < u'3' || g > u'4') continue;
            const Money saldo = atual.value(c.contas);
            if (saldo.isZero()) continue;
            passo(PassoEcd::Resultado, c.contas);
            const Money prev = anterior.value(c.contas);
            // Codes carry the synthetic "3" prefix, and first-level accounts hang under "3". A
            // negative balance is marked "C", and anything else "D".
            arq_.registro(QStringLiteral("J150"),
                          {QString::number(ordem++), QStringLiteral("3") + c.contas,
                           c.tipo == u"S" ? QStringLiteral("D") : QStringLiteral("T"), QString::number(nivelI050(c.contas)),
                           c.contas.size() == 1 ? QStringLiteral("3") : QStringLiteral("3") + prefixoSuperior(c.contas),
                           textoSemAcento(c.nome), valorAbsoluto(prev), prev.cents() < 0 ? QStringLiteral("C") : QStringLiteral("D"),
                           valorAbsoluto(saldo), saldo.cents() < 0 ? QStringLiteral("C") : QStringLiteral("D"),
                           g == u'3' ? QStringLiteral("R") : QStringLiteral("D"), QString()});
        }
    }

    fb::Attachment& att_;
    const data::Registro& empresa_;
    const data::ParametrosModulo& par_;
    const ParametrosEcd& p_;
    const AndamentoEcd& andamento_;
    // Every query of the run goes through this one read-only transaction.
    fb::Transaction tx_;
    // Moved into the result by roda once complete.
    ArquivoSped arq_;
    QStringList avisos_;
    std::vector<Conta> plano_;
    // Internal account code to position in plano_.
    QHash<int, int> indice_;
    // Account code text to position in plano_; porSubarvore uses it to find which prefixes are
    // chart codes.
    QHash<QString, int> porCodigo_;
    // Keyed by internal account code; accounts with no lines up to the period end have no entry.
    QHash<int, Somas> somas_;
    // Set by confereEntradas before any block is written.
    std::optional<QDate> validadeCrc_;
    QString cnpj_, nome_;
    bool variante_ = false;
};

}  // namespace

ResultadoEcd geraEcd(fb::Attachment& contabil, const data::Registro& empresa, const data::ParametrosModulo& parametros,
                     const ParametrosEcd& p, const AndamentoEcd& andamento) {
    // The generator lives only for this call. Its file is moved into the result that is returned.
    return Gerador(contabil, empresa, parametros, p, andamento).roda();
}

}  // namespace sped
