/*
 * Runs the bulk actions of the posting review listing. Each action first checks the context's
 * rights and throws LancamentoRecusado when they are missing. Postings are found with the same
 * header, line and account join and filter conditions the listing uses, then read and changed
 * through prepared statements inside explicit transactions. Deletions read each header's origin
 * mark and closing flag before deleting it, so the finance links can be released after the commit
 * when a finance attachment is set. The rounding passes pick amounts that are not whole cents and
 * store them as Money.
 */
#include "ledger/manutencao_lancamentos.h"

#include <cmath>

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/cadastro_contabil.h"
#include "ledger/marca_origem.h"
#include "ledger/regras_lancamento.h"
#include "ledger/vinculos_financeiro.h"

namespace ledger {

using data::CondicaoSql;
using ledger::FiltroLancamentos;
using ledger::LancamentoRecusado;

namespace {

// The two condition texts follow WHERE directly, so every caller must bind both conditions'
// parameters on the statement built from this tail.
QString deDoListados(const data::CondicaoSql& periodo, const data::CondicaoSql& extra) {
    return QStringLiteral(" FROM LANCACONTABIL1"
                          " JOIN LANCACONTABIL2 ON LANCACONTABIL2.NUMERO = LANCACONTABIL1.NUMERO"
                          " JOIN PLANOCONTAS ON PLANOCONTAS.CODIGOCONTABIL = LANCACONTABIL2.CODIGOCONTABIL"
                          " WHERE %1%2")
        .arg(periodo.texto, extra.texto);
}

// A double that is not a whole number of cents (one that cannot be an amount at all is left
// for the other checks: there is no rounding that fixes it).
bool foraDosCentavos(double valor) {
    const auto m = money::Money::tryFromDouble(valor);
    return m && m->toDouble() != valor;
}

}  // namespace

ManutencaoLancamentos::ManutencaoLancamentos(fb::Attachment& contabil, ContextoManutencao contexto)
    : att_(contabil), ctx_(std::move(contexto)) {}

QString ManutencaoLancamentos::semPermissao(const QString& acao) {
    return QStringLiteral("Usuário sem permissão para %1 neste módulo.").arg(acao);
}

// Returns the distinct header numbers, ascending, of postings with at least one line the filter
// matches. It reads on a read-only transaction of its own.
std::vector<int> ManutencaoLancamentos::numerosListados(const FiltroLancamentos& f) {
    const data::CondicaoSql periodo = ledger::condicaoDoPeriodo(f);
    const data::CondicaoSql extra = ledger::condicaoExtra(f);
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att_, tx,
                     QStringLiteral("SELECT DISTINCT LANCACONTABIL1.NUMERO") + deDoListados(periodo, extra) +
                         QStringLiteral(" ORDER BY 1"));
    periodo.aplica(st);
    extra.aplica(st);
    auto rs = st.executeQuery();
    std::vector<int> numeros;
    while (rs.next()) numeros.push_back(rs.getInt(0).value_or(0));
    return numeros;
}

std::optional<QString> ManutencaoLancamentos::excluiLancamento(int numero) {
    if (!ctx_.podeExcluir()) throw LancamentoRecusado(semPermissao(QStringLiteral("excluir lançamentos")));
    QString importado;
    bool encerramento = false;
    {
        fb::Transaction tx(att_);
        {
            fb::Statement le(att_, tx,
                             QStringLiteral("SELECT IMPORTADO, ENCERRAMENTO FROM LANCACONTABIL1 WHERE NUMERO = :N"));
            auto rs = le.bind("N", numero).executeQuery();
            // When the header is already gone, nothing is deleted and no finance release is tried.
            if (!rs.next()) return std::nullopt;  // already gone
            importado = rs.text(0);
            // Only an ENCERRAMENTO of exactly "S" marks a closing posting.
            encerramento = rs.text(1) == QLatin1String("S");
            rs.close();
            fb::Statement apaga(att_, tx, QStringLiteral("DELETE FROM LANCACONTABIL1 WHERE NUMERO = :N"));
            apaga.bind("N", numero).execute();
        }
        // The commit comes before the release, so a failed release only adds a warning and leaves
        // the posting deleted.
        tx.commit();
    }
    // Without a finance attachment, the deletion alone is the whole result.
    if (!ctx_.financeiro) return std::nullopt;
    ledger::VinculosFinanceiro vinculos(*ctx_.financeiro);
    if (auto falha = vinculos.libera(numero, ledger::MarcaOrigem::analisa(importado), encerramento))
        return QStringLiteral("Erro ao liberar lançamento no financeiro.\r") + *falha;
    return std::nullopt;
}

ResultadoPassada ManutencaoLancamentos::excluiTudo(const FiltroLancamentos& f, const std::function<bool(int)>& continuar) {
    if (!ctx_.podeExcluir()) throw LancamentoRecusado(semPermissao(QStringLiteral("excluir lançamentos")));
    struct Excluido {
        int numero;
        QString importado;
        bool encerramento;
    };
    std::vector<Excluido> excluidos;
    ResultadoPassada r;
    // Every listed posting goes in one transaction: a failure or a stop half-way leaves all of
    // them in place, never a listing half deleted.
    try {
        fb::Transaction tx(att_);
        {
            fb::Statement le(att_, tx,
                             QStringLiteral("SELECT IMPORTADO, ENCERRAMENTO FROM LANCACONTABIL1 WHERE NUMERO = :N"));
            fb::Statement apaga(att_, tx, QStringLiteral("DELETE FROM LANCACONTABIL1 WHERE NUMERO = :N"));
            // The numbers come from a separate read-only transaction, taken once before the loop
            // deletes anything.
            for (int numero : numerosListados(f)) {
                // continuar receives the count deleted so far, which is 0 before the first
                // posting.
                if (continuar && !continuar(static_cast<int>(excluidos.size()))) {
                    r.erro = kExclusaoInterrompida;
                    return r;  // rolled back
                }
                auto rs = le.bind("N", numero).executeQuery();
                // A number that no longer exists is skipped and not counted.
                if (!rs.next()) continue;
                excluidos.push_back({numero, rs.text(0), rs.text(1) == QLatin1String("S")});
                rs.close();
                apaga.bind("N", numero).execute();
            }
        }
        tx.commit();
    } catch (const fb::FbError& e) {
        r.erro = e.message() + QStringLiteral("\rNenhum lançamento foi excluído.");
        return r;
    }
    // alterados is set only after the commit, so the early returns report 0.
    r.alterados = static_cast<int>(excluidos.size());
    // The finance links are released once the deletions are committed; a link that cannot be
    // released is reported and does not bring the postings back.
    if (!ctx_.financeiro) return r;
    ledger::VinculosFinanceiro vinculos(*ctx_.financeiro);
    for (const Excluido& e : excluidos)
        if (auto falha = vinculos.libera(e.numero, ledger::MarcaOrigem::analisa(e.importado), e.encerramento))
            r.avisos.push_back(QStringLiteral("Erro ao liberar lançamento no financeiro.\r") + *falha);
    return r;
}

int ManutencaoLancamentos::mudaCodigo(const FiltroLancamentos& f, int de, int para) {
    if (!ctx_.podeAlterar()) throw LancamentoRecusado(semPermissao(QStringLiteral("alterar lançamentos")));
    {
        fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
        ledger::CadastroContabil cadastro(att_, tx);
        // The target account is checked on its own read-only transaction before any line is read
        // or changed.
        ledger::regras::verificaConta(cadastro.conta(para), QDate(), true, false);
    }
    const data::CondicaoSql periodo = ledger::condicaoDoPeriodo(f);
    const data::CondicaoSql extra = ledger::condicaoExtra(f);
    std::vector<int> sequencias;
    {
        fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
        // The sequences of the matching lines on account de are collected first, so the updates
        // work from a list fixed at this point.
        fb::Statement st(att_, tx,
                         QStringLiteral("SELECT LANCACONTABIL2.SEQUENCIA") + deDoListados(periodo, extra) +
                             QStringLiteral(" AND LANCACONTABIL2.CODIGOCONTABIL = :F_DE ORDER BY 1"));
        periodo.aplica(st);
        extra.aplica(st);
        auto rs = st.bind("F_DE", de).executeQuery();
        while (rs.next()) sequencias.push_back(rs.getInt(0).value_or(0));
    }
    int alteradas = 0;
    // Each line gets its own transaction and commit, so a failure part way keeps the lines already
    // moved. The UPDATE also requires CODIGOCONTABIL = :DE, so a line no longer on de is left
    // unchanged.
    for (int sequencia : sequencias) {
        fb::Transaction tx(att_);
        {
            fb::Statement up(att_, tx,
                             QStringLiteral("UPDATE LANCACONTABIL2 SET CODIGOCONTABIL = :PARA, USER2 = :U,"
                                            " DATA2 = CURRENT_TIMESTAMP WHERE CODIGOCONTABIL = :DE AND SEQUENCIA = :S"));
            alteradas += static_cast<int>(
                up.bind("PARA", para).bind("U", ctx_.usuario).bind("DE", de).bind("S", sequencia).execute());
        }
        tx.commit();
    }
    return alteradas;
}

ResultadoPassada ManutencaoLancamentos::arredondaListados(const FiltroLancamentos& f, bool comVerificacoes) {
    if (!ctx_.podeAlterar()) throw LancamentoRecusado(semPermissao(QStringLiteral("alterar lançamentos")));
    struct Linha {
        int sequencia;
        double valor;
    };
    std::vector<Linha> linhas;
    {
        // Each listed posting's lines are read through one statement rebound per number. Only
        // lines whose amount is off the cent are kept, with their sequence and raw value.
        const std::vector<int> numeros = numerosListados(f);
        fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(att_, tx,
                         QStringLiteral("SELECT SEQUENCIA, VALOR FROM LANCACONTABIL2 WHERE NUMERO = :N ORDER BY SEQUENCIA"));
        for (int numero : numeros) {
            auto rs = st.bind("N", numero).executeQuery();
            while (rs.next()) {
                const double v = rs.getDouble(1).value_or(0);
                if (foraDosCentavos(v)) linhas.push_back({rs.getInt(0).value_or(0), v});
            }
        }
    }
    ResultadoPassada r;
    // With checks, each line is read back through EdicaoLancamento and written with alteraLinha. A
    // line that leLinha cannot find is skipped. A refusal stores its message in erro and stops the
    // pass, and the lines already written stay written.
    if (comVerificacoes) {
        ledger::ContextoEdicao ce;
        ce.autor = ctx_.autor();
        ce.travaContabil = ctx_.travaContabil;
        ledger::EdicaoLancamento edicao(att_, ce);
        for (const Linha& l : linhas) {
            try {
                auto gravada = edicao.leLinha(l.sequencia);  // its amount comes back in cents
                if (!gravada) continue;
                edicao.alteraLinha(l.sequencia, gravada->linha);
                ++r.alterados;
            } catch (const LancamentoRecusado& e) {
                r.erro = e.mensagem();
                break;
            }
        }
        return r;
    }
    // Without checks, every collected line is updated in one transaction and committed once at the
    // end.
    fb::Transaction tx(att_);
    {
        fb::Statement up(att_, tx, QStringLiteral("UPDATE LANCACONTABIL2 SET VALOR = :V WHERE SEQUENCIA = :S"));
        for (const Linha& l : linhas) {
            up.bind("V", money::Money::fromDouble(l.valor)).bind("S", l.sequencia).execute();
            ++r.alterados;
        }
    }
    tx.commit();
    return r;
}

ResultadoPassada ManutencaoLancamentos::arredondaTodasAsLinhas(const std::function<void(int, int)>& progresso, int cada) {
    if (!ctx_.podeAlterar()) throw LancamentoRecusado(semPermissao(QStringLiteral("alterar lançamentos")));
    ResultadoPassada r;
    // A single read-only transaction streams every line in header-number order. Each change gets
    // its own write transaction, committed at once, so an interruption keeps what was already
    // committed.
    fb::Transaction leitura(att_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att_, leitura, QStringLiteral("SELECT SEQUENCIA, VALOR FROM LANCACONTABIL2 ORDER BY NUMERO"));
    auto rs = st.executeQuery();
    while (rs.next()) {
        const double v = rs.getDouble(1).value_or(0);
        if (!foraDosCentavos(v)) continue;
        const int sequencia = rs.getInt(0).value_or(0);
        fb::Transaction tx(att_);
        {
            fb::Statement up(att_, tx, QStringLiteral("UPDATE LANCACONTABIL2 SET VALOR = :V WHERE SEQUENCIA = :S"));
            up.bind("V", money::Money::fromDouble(v)).bind("S", sequencia).execute();
        }
        tx.commit();
        ++r.alterados;
        // With cada at 300, progresso is called after the 300th, 600th and later changed lines. A
        // cada of 0 or less never calls it.
        if (progresso && cada > 0 && r.alterados % cada == 0) progresso(sequencia, r.alterados);
    }
    return r;
}

std::vector<int> ManutencaoLancamentos::lancamentosInconsistentes(const FiltroLancamentos& f) {
    const data::CondicaoSql periodo = ledger::condicaoDoPeriodo(f);
    const data::CondicaoSql extra = ledger::condicaoExtra(f);
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    // Lines are grouped by posting and account, and a group with more than one distinct TIPO flags
    // its posting. DISTINCT lists a posting with several such accounts only once.
    fb::Statement st(att_, tx,
                     QStringLiteral("SELECT DISTINCT LANCACONTABIL1.NUMERO") + deDoListados(periodo, extra) +
                         QStringLiteral(" GROUP BY LANCACONTABIL1.NUMERO, LANCACONTABIL2.CODIGOCONTABIL"
                                        " HAVING COUNT(DISTINCT LANCACONTABIL2.TIPO) > 1 ORDER BY 1"));
    periodo.aplica(st);
    extra.aplica(st);
    auto rs = st.executeQuery();
    std::vector<int> numeros;
    while (rs.next()) numeros.push_back(rs.getInt(0).value_or(0));
    return numeros;
}

}  // namespace ledger
