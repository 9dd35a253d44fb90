/*
 * Turns a sheet of rows into postings and writes them all in one transaction, or none.
 * interpretaPlanilha walks the rows: a row with something in column A opens a posting, and each
 * row with a side in column C adds a line to the current posting. Cell faults are collected per
 * row rather than stopping at the first one. importaPlanilha then adds faults found against the
 * chart, cost centres, histories and lock date, and sums debits and credits. Only when no row
 * faulted does it open a write transaction and hand each posting to the writer in order.
 */
#include "imports/importacao_planilha.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "data/fb/attachment.h"
#include "data/fb/transaction.h"
#include "ledger/cadastro_contabil.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/regras_lancamento.h"
#include "imports/leitor_csv.h"
#include "imports/leitor_xlsx.h"

namespace imports {

namespace {

// A to G are the integers 0 to 6, and linhaVazia iterates them as a range.
enum Coluna { A, B, C, D, E, F, G };

QString textoDa(const Celula& c) {
    if (c.tipo == Celula::Tipo::Texto) return c.texto.trimmed();
    // With 'g' and 15 digits an integral cell prints without decimals (123.0 gives "123"), so
    // codes typed as numbers compare as plain text.
    if (c.tipo == Celula::Tipo::Numero) return QString::number(c.numero, 'g', 15);
    return {};
}

// Day serials count from 1900-01-01 = 1, with the day 1900-02-29 that never was (serial 60);
// in the 1904 system from 1904-01-01 = 0.
std::optional<QDate> dataDoSerial(double serial, bool datas1904) {
    // floor drops the time-of-day fraction, so 45000.75 is read as day 45000.
    if (serial < 1 || serial > 2958465) return std::nullopt;
    const qint64 dias = static_cast<qint64>(std::floor(serial));
    if (datas1904) return QDate(1904, 1, 1).addDays(dias);
    // Serial 60 is the day that never was, so it yields no date rather than a wrong one.
    if (dias == 60) return std::nullopt;
    // Below 60 the base is one day later, because serials from 60 on count the phantom day: serial
    // 1 gives 1900-01-01, 59 gives 1900-02-28 and 61 gives 1900-03-01.
    return dias < 60 ? QDate(1899, 12, 31).addDays(dias) : QDate(1899, 12, 30).addDays(dias);
}

std::optional<QDate> dataDa(const Celula& c, bool datas1904) {
    if (c.tipo == Celula::Tipo::Numero) return dataDoSerial(c.numero, datas1904);
    const QString t = c.texto.trimmed();
    // The formats are tried in order; "d/M/yyyy" also takes single digits such as "5/3/2024".
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    // A timestamp such as "2024-03-05T10:00:00" is retried with its first ten characters; that
    // text has exactly ten characters, so the retry cannot recurse again.
    if (t.size() > 10 && t[10] == u'T') return dataDa(Celula{Celula::Tipo::Texto, t.left(10), 0}, datas1904);
    return std::nullopt;
}

std::optional<int> inteiroDa(const Celula& c) {
    if (c.tipo == Celula::Tipo::Numero) {
        // Fractions and values beyond the int range are refused before the cast, so 12.5 gives no
        // code rather than 12.
        if (c.numero != std::floor(c.numero) || std::fabs(c.numero) > 2147483647.0) return std::nullopt;
        return static_cast<int>(c.numero);
    }
    bool ok = false;
    const int v = c.texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The amount of a cell; when it is none, `motivo` says why unless the text is simply not a number.
std::optional<money::Money> valorDa(const Celula& c, QString& motivo) {
    if (c.tipo == Celula::Tipo::Numero) {
        const auto v = money::Money::tryFromDouble(c.numero);  // never 0,00 in place of what does not fit
        if (!v) motivo = money::Money::describe(money::Money::ParseError::OutOfRange);
        return v;
    }
    money::Money::ParseError erro{};
    const auto v = money::Money::parse(c.texto, &erro);
    // Text that is simply not a number leaves motivo empty, so the caller's message shows only the
    // cell's text; any other parse error adds its description.
    if (!v && erro != money::Money::ParseError::NotANumber) motivo = money::Money::describe(erro);
    return v;
}

bool linhaVazia(const LinhaPlanilha& l) {
    // Only columns A to G count, so a row with content only beyond G is treated as empty.
    for (int col = A; col <= G; ++col)
        if (!l.celula(col).vazia()) return false;
    return true;
}

// mensagem separates its lines with '\r', so a rule message's own carriage returns become " - " to
// keep it on its row's line.
QString umaLinha(QString texto) { return texto.replace(u'\r', QStringLiteral(" - ")); }

// Reads one row's line; the faults go to `erros`.
std::optional<ledger::LinhaLancamento> partidaDa(const LinhaPlanilha& l, std::vector<ErroDeLinha>& erros) {
    ledger::LinhaLancamento p;
    // The row is valid only if no fault was added, while every fault of the row still gets
    // reported.
    const size_t antes = erros.size();
    auto erro = [&](const QString& motivo) { erros.push_back({l.numero, motivo}); };
    // Upper-casing lets "d" and "c" pass as sides.
    p.tipo = textoDa(l.celula(C)).toUpper();
    if (p.tipo != QLatin1String("D") && p.tipo != QLatin1String("C"))
        erro(QStringLiteral("Valores possiveis D-Debito ou C-Credito (coluna C: \"%1\")").arg(textoDa(l.celula(C))));
    if (!l.celula(D).vazia()) {
        p.ccusto = inteiroDa(l.celula(D));
        if (!p.ccusto) erro(QStringLiteral("Centro de custo inválido na coluna D: \"%1\"").arg(textoDa(l.celula(D))));
    }
    QString motivo;
    if (auto v = valorDa(l.celula(E), motivo)) {
        p.valor = *v;
        // A negative amount is refused because the side is given by column C alone.
        if (p.valor < money::Money()) erro(QStringLiteral("Valor negativo na coluna E: o lado da partida é dado pela coluna C"));
    } else {
        erro(QStringLiteral("Valor inválido na coluna E: \"%1\"").arg(textoDa(l.celula(E))) +
             (motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo)));
    }
    if (auto conta = inteiroDa(l.celula(F))) p.codigoContabil = *conta;
    else erro(QStringLiteral("Conta inválida na coluna F: \"%1\"").arg(textoDa(l.celula(F))));
    // An empty G leaves the line without a history, while a numeric G becomes its text.
    p.historico = l.celula(G).tipo == Celula::Tipo::Vazia ? QString() : textoDa(l.celula(G));
    if (erros.size() != antes) return std::nullopt;
    return p;
}

// Accounts, cost centres, histories and the lock date of what the sheet parsed to.
void confereComOCadastro(fb::Attachment& contabil, const LancamentosDaPlanilha& lidos,
                         const std::optional<QDate>& trava, std::vector<ErroDeLinha>& erros) {
    // A read-only transaction is used, since only lookups are made here.
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    ledger::CadastroContabil cadastro(contabil, tx);
    using ledger::LancamentoRecusado;
    for (const auto& l : lidos.lancamentos) {
        const QDate data = l.dados.cabecalho.data;
        if (!data.isValid()) continue;  // its row already names the bad date
        // History and lock-date faults go to the posting's first row, and account and centre
        // faults go to each line's own row. Each check has its own try, so one refusal does not
        // hide the next.
        try {
            ledger::regras::verificaHistorico(l.dados.cabecalho.historico);
            ledger::regras::verificaTravaContabil(data, trava,
                                                       ledger::regras::Operacao::InclusaoOuAlteracao);
        } catch (const LancamentoRecusado& e) {
            erros.push_back({l.linha, umaLinha(e.mensagem())});
        }
        for (size_t i = 0; i < l.dados.linhas.size(); ++i) {
            const auto& p = l.dados.linhas[i];
            try {
                ledger::regras::verificaConta(cadastro.conta(p.codigoContabil), data, true, false);
            } catch (const LancamentoRecusado& e) {
                // linhasDasPartidas runs parallel to dados.linhas, so index i names the row of
                // line i.
                erros.push_back({l.linhasDasPartidas[i], QStringLiteral("%1 (conta %2)").arg(e.mensagem()).arg(p.codigoContabil)});
            }
            if (!p.ccusto) continue;
            try {
                ledger::regras::verificaCentroCusto(cadastro.centro(*p.ccusto), data, false);
            } catch (const LancamentoRecusado& e) {
                erros.push_back({l.linhasDasPartidas[i], QStringLiteral("%1 (centro %2)").arg(e.mensagem()).arg(*p.ccusto)});
            }
        }
    }
}

}  // namespace

LancamentosDaPlanilha interpretaPlanilha(const Planilha& planilha) {
    LancamentosDaPlanilha r;
    LancamentosDaPlanilha::Lancamento* atual = nullptr;
    bool atualValido = false;
    for (const LinhaPlanilha& l : planilha.linhas) {
        // Row 1 holds the headings. A row with a date but no side in C is skipped whole, so it
        // opens no posting.
        if (l.numero <= 1 || linhaVazia(l) || l.celula(C).vazia()) continue;
        if (!l.celula(A).vazia()) {
            const auto data = dataDa(l.celula(A), planilha.datas1904);
            // Any content in A opens a posting, even an unreadable date. The posting's lines are
            // then still checked for faults but are not kept.
            r.lancamentos.emplace_back();
            // atual is reassigned right after every emplace_back, so vector growth never leaves it
            // pointing at a moved element.
            atual = &r.lancamentos.back();
            atual->linha = l.numero;
            atualValido = data.has_value();
            if (data) atual->dados.cabecalho.data = *data;
            else r.erros.push_back({l.numero, QStringLiteral("Data inválida na coluna A: \"%1\"").arg(textoDa(l.celula(A)))});
            atual->dados.cabecalho.historico = textoDa(l.celula(B));
        } else if (!atual) {
            r.erros.push_back({l.numero, QStringLiteral("Partida sem lançamento: a primeira linha de um lançamento "
                                                        "precisa da data na coluna A")});
            continue;
        }
        // Rows 2 (with a date, side D) and 3 (no date, side C) make one posting of two lines, with
        // linhasDasPartidas {2, 3}.
        if (auto p = partidaDa(l, r.erros); p && atualValido) {
            atual->dados.linhas.push_back(std::move(*p));
            atual->linhasDasPartidas.push_back(l.numero);
        }
    }
    return r;
}

QString ResultadoImportacao::mensagem() const {
    if (gravado)
        return QStringLiteral("Termino da Importação\rDebitos: ") + debitos.format() + QStringLiteral("\rCreditos:") +
               creditos.format();
    QString m = QStringLiteral("Importação recusada: nada foi gravado. Corrija as linhas abaixo e importe de novo.");
    for (const ErroDeLinha& e : erros) m += QStringLiteral("\rLinha %1: %2").arg(e.linha).arg(e.motivo);
    return m;
}

ResultadoImportacao importaPlanilha(fb::Attachment& contabil, const Planilha& planilha,
                                    const ledger::AutorGravacao& autor,
                                    std::optional<QDate> travaContabil, const ProgressoImportacao& progresso) {
    ResultadoImportacao r;
    LancamentosDaPlanilha lidos = interpretaPlanilha(planilha);
    r.erros = std::move(lidos.erros);
    confereComOCadastro(contabil, lidos, travaContabil, r.erros);
    // The totals first: amounts are never negative here, so when these fit every partial sum
    // the writer makes fits too.
    for (const auto& l : lidos.lancamentos) {
        try {
            // += throws on overflow. The loop stops at the first overflow, since the totals mean
            // nothing after it, and the fault goes to that posting's first row.
            for (const auto& p : l.dados.linhas) (p.tipo == QLatin1String("D") ? r.debitos : r.creditos) += p.valor;
        } catch (const money::MoneyOutOfRange&) {
            r.erros.push_back({l.linha, QStringLiteral("A soma dos valores da planilha passa do limite que o sistema guarda")});
            break;
        }
    }
    // A sheet with no faults but no postings is still refused, so "nothing written" never passes
    // as success.
    if (r.erros.empty() && lidos.lancamentos.empty())
        r.erros.push_back({0, QStringLiteral("A planilha não tem nenhuma partida a importar")});
    if (!r.erros.empty()) {
        // A stable sort by row keeps each row's faults in the order they were found. A fault with
        // row 0 comes first.
        std::stable_sort(r.erros.begin(), r.erros.end(),
                         [](const ErroDeLinha& a, const ErroDeLinha& b) { return a.linha < b.linha; });
        return r;
    }
    ledger::Verificacoes v;
    v.travaContabil = travaContabil;
    v.verificaTrava = true;
    v.contaAceitaLancamento = true;
    fb::Transaction tx(contabil);
    {
        // The writer's scope ends before commit, so it is no longer using tx when the transaction
        // commits.
        ledger::GravadorLancamentos gravador(contabil, tx);
        for (const auto& l : lidos.lancamentos) {
            r.numeros.push_back(gravador.grava(l.dados, autor, v));
            r.partidas += static_cast<int>(l.dados.linhas.size());
            // With 3 postings progress sees (1,3), (2,3) and (3,3), all before the commit.
            if (progresso) progresso(static_cast<int>(r.numeros.size()), static_cast<int>(lidos.lancamentos.size()));
        }
    }
    tx.commit();
    r.lancamentos = static_cast<int>(lidos.lancamentos.size());
    r.gravado = true;
    return r;
}

Planilha leArquivo(const QString& caminho) {
    // The suffix is lower-cased, so ".XLSX" also works; .txt is read as CSV.
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("xlsx")) return leXlsx(caminho);
    if (ext == QLatin1String("csv") || ext == QLatin1String("txt")) return leCsv(caminho);
    throw ArquivoInvalido(QStringLiteral("Formato não suportado: %1 (use .xlsx ou .csv)").arg(caminho));
}

ResultadoImportacao importaArquivo(fb::Attachment& contabil, const QString& caminho,
                                   const ledger::AutorGravacao& autor,
                                   std::optional<QDate> travaContabil, const ProgressoImportacao& progresso) {
    return importaPlanilha(contabil, leArquivo(caminho), autor, travaContabil, progresso);
}

}  // namespace imports
