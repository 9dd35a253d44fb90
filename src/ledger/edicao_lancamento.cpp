/*
 * Carries out the entry window's changes to posting headers and lines. Each change first checks
 * the author's right. It reads the stored row through leCabecalho or leLinha, each in its own
 * read-only transaction, and only then opens the write transaction it commits. New rows go through
 * GravadorLancamentos, which assigns the number or sequence. Updates and deletions are plain SQL
 * here. Lock checks on the date and on cost centres run only while the context's check flag is on.
 * Deleting a posting and changing a line write back to the finance connection after their own
 * commit, so a failure there cannot undo the accounting change.
 */
#include "ledger/edicao_lancamento.h"

#include <QVariant>
#include <vector>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/cadastro_contabil.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/integracao_parcial.h"
#include "ledger/marca_origem.h"
#include "ledger/regras_lancamento.h"
#include "ledger/vinculos_financeiro.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"

namespace ledger {

namespace {

// Thrown when a number or sequence has no row. Being noreturn lets callers test an optional with
// it and then dereference the optional without an else branch.
[[noreturn]] void naoEncontrado() { throw LancamentoRecusado(QStringLiteral("Registro não Encontrado!")); }

// Reads every line of posting `numero` in SEQUENCIA order inside the caller's transaction. Only
// the columns the lock and account checks need are filled; history and the old account and centre
// stay at their defaults. A null account code becomes 0 and a null amount 0.00.
std::vector<LinhaGravada> linhasDo(fb::Attachment& att, fb::Transaction& tx, int numero) {
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT SEQUENCIA, CODIGOCONTABIL, TIPO, VALOR, CCUSTO FROM LANCACONTABIL2 "
                                    "WHERE NUMERO = :N ORDER BY SEQUENCIA"));
    auto rs = st.bind("N", numero).executeQuery();
    std::vector<LinhaGravada> linhas;
    while (rs.next()) {
        LinhaGravada l;
        l.sequencia = *rs.getInt("SEQUENCIA");
        l.numero = numero;
        l.linha.codigoContabil = rs.getInt("CODIGOCONTABIL").value_or(0);
        l.linha.tipo = rs.text("TIPO");
        l.linha.valor = money::Money::fromDouble(rs.getDouble("VALOR").value_or(0));
        l.linha.ccusto = rs.getInt("CCUSTO");
        linhas.push_back(std::move(l));
    }
    return linhas;
}

}  // namespace

// The lock date is set only when TRAVACONTABIL converts to a valid date, otherwise the context
// carries none. Partial integration is on only for a parameter that reads S after trimming and
// upper-casing, so " s " also turns it on.
ContextoEdicao contextoDaSessao(const data::Dados& dados, fb::Attachment* financeiro, const QString& ip,
                                const QString& versao) {
    ContextoEdicao ctx;
    ctx.autor = AutorGravacao::daSessao(dados, kModuloLancamentos);
    const QDate trava = dados.empresa().valor(QStringLiteral("TRAVACONTABIL")).toDate();
    if (trava.isValid()) ctx.travaContabil = trava;
    ctx.integraParcial = dados.LerParametro(QStringLiteral("integraparcial")).trimmed().toUpper() == QLatin1String("S");
    // A null finance pointer makes excluiLancamento and alteraLinha skip every finance write-back.
    ctx.financeiro = financeiro;
    ctx.ip = ip;
    ctx.versao = versao;
    return ctx;
}

EdicaoLancamento::EdicaoLancamento(fb::Attachment& contabil, ContextoEdicao contexto)
    : att_(contabil), ctx_(std::move(contexto)) {}

// Starts from the entry checks for the lock date. Only the lock check follows the window's flag;
// every other check keeps what daEntrada sets.
Verificacoes EdicaoLancamento::verificacoes() const {
    Verificacoes v = Verificacoes::daEntrada(ctx_.travaContabil);
    v.verificaTrava = ctx_.verificar;
    return v;
}

// Runs in its own read-only transaction, so a caller that writes afterwards checks a value
// committed before its write transaction opened. A null DATA becomes an invalid QDate.
// ENCERRAMENTO and TRANSFERENCIA are true only for exactly S. A null USER1 becomes 0, while USER2
// stays optional for podeDeixar.
std::optional<CabecalhoGravado> EdicaoLancamento::leCabecalho(int numero) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att_, tx, QStringLiteral("SELECT * FROM LANCACONTABIL1 WHERE NUMERO = :N"));
    auto rs = st.bind("N", numero).executeQuery();
    if (!rs.next()) return std::nullopt;
    CabecalhoGravado g;
    g.numero = numero;
    CabecalhoLancamento& c = g.cabecalho;
    c.data = rs.getDate("DATA").value_or(QDate());
    c.historico = rs.text("HISTORICO");
    c.lote = rs.getInt("LOTE");
    c.documento = rs.text("DOCUMENTO");
    c.referencia = rs.text("REFERENCIA");
    c.tipo = rs.text("TIPO");
    c.importado = rs.text("IMPORTADO");
    c.encerramento = rs.text("ENCERRAMENTO") == QLatin1String("S");
    c.transferencia = rs.text("TRANSFERENCIA") == QLatin1String("S");
    c.competencia = rs.getDate("COMPETENCIA");
    c.imagem = rs.text("IMAGEM");
    g.user1 = rs.getInt("USER1").value_or(0);
    g.user2 = rs.getInt("USER2");
    return g;
}

// Unlike linhasDo, this also reads the line's history and the old account and centre columns, and
// takes the posting number from the row itself; a null NUMERO becomes 0.
std::optional<LinhaGravada> EdicaoLancamento::leLinha(int sequencia) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att_, tx, QStringLiteral("SELECT * FROM LANCACONTABIL2 WHERE SEQUENCIA = :S"));
    auto rs = st.bind("S", sequencia).executeQuery();
    if (!rs.next()) return std::nullopt;
    LinhaGravada g;
    g.sequencia = sequencia;
    g.numero = rs.getInt("NUMERO").value_or(0);
    g.linha.codigoContabil = rs.getInt("CODIGOCONTABIL").value_or(0);
    g.linha.tipo = rs.text("TIPO");
    g.linha.valor = money::Money::fromDouble(rs.getDouble("VALOR").value_or(0));
    g.linha.ccusto = rs.getInt("CCUSTO");
    g.linha.historico = rs.text("HISTORICO");
    g.contaAntigo = rs.getInt("CONTAANTIGO");
    g.setorAntigo = rs.getInt("SETORANTIGO");
    return g;
}

// The right is checked before any transaction opens. The recorder is scoped so its statements end
// before the commit. If gravaCabecalho throws, the commit is never reached.
int EdicaoLancamento::incluiCabecalho(const CabecalhoLancamento& cabecalho) {
    ctx_.autor.exigeInclusao();
    fb::Transaction tx(att_);
    int numero = 0;
    {
        GravadorLancamentos gravador(att_, tx);
        numero = gravador.gravaCabecalho(cabecalho, ctx_.autor, verificacoes(), ctx_.autor.usuario());
    }
    tx.commit();
    return numero;
}

// Refuses a missing posting, then checks the stored date against the lock. Each line with a cost
// centre then has that centre's lock checked for the same date; lines without a centre are
// skipped.
void EdicaoLancamento::confereEdicao(int numero) {
    if (!ctx_.verificar) return;
    const auto atual = leCabecalho(numero);
    if (!atual) naoEncontrado();
    const QDate data = atual->cabecalho.data;
    regras::verificaTravaContabil(data, ctx_.travaContabil, regras::Operacao::InclusaoOuAlteracao);
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    CadastroContabil cadastro(att_, tx);
    for (const LinhaGravada& l : linhasDo(att_, tx, numero))
        if (l.linha.ccusto) regras::verificaTravaCentroCusto(cadastro.centro(*l.linha.ccusto), data);
}

// The new date and history are checked even when the flag is off; only the lock checks depend on
// it. Both the stored and the new date are checked, so a posting cannot be moved into or out of a
// locked period. For example, with a lock at 31/01, moving a posting dated 15/02 to 20/01 fails on
// the new date.
void EdicaoLancamento::alteraCabecalho(int numero, const CabecalhoLancamento& novo) {
    ctx_.autor.exigeAlteracao();
    const auto atual = leCabecalho(numero);
    if (!atual) naoEncontrado();
    const QDate antes = atual->cabecalho.data;
    regras::verificaData(novo.data);
    regras::verificaHistorico(novo.historico);
    fb::Transaction tx(att_);
    {
        CadastroContabil cadastro(att_, tx);
        // The lines are read inside the write transaction, so the checks and the update see the
        // same rows.
        const std::vector<LinhaGravada> linhas = linhasDo(att_, tx, numero);
        if (ctx_.verificar) {
            using regras::Operacao;
            regras::verificaTravaContabil(antes, ctx_.travaContabil, Operacao::InclusaoOuAlteracao);
            regras::verificaTravaContabil(novo.data, ctx_.travaContabil, Operacao::InclusaoOuAlteracao);
            for (const LinhaGravada& l : linhas) {
                if (!l.linha.ccusto) continue;
                regras::verificaTravaCentroCusto(cadastro.centro(*l.linha.ccusto), antes);
                regras::verificaTravaCentroCusto(cadastro.centro(*l.linha.ccusto), novo.data);
            }
        }
        // Account and centre validity depend on the date, so they are re-checked only when the
        // date changes. An unchanged date keeps the checks the lines passed when they were saved.
        if (novo.data != antes) {
            const Verificacoes v = verificacoes();
            for (const LinhaGravada& l : linhas) {
                regras::verificaConta(cadastro.conta(l.linha.codigoContabil), novo.data, v.contaAceitaLancamento,
                                      v.vigencia);
                if (l.linha.ccusto) regras::verificaCentroCusto(cadastro.centro(*l.linha.ccusto), novo.data, v.vigencia);
            }
        }
        fb::Statement st(att_, tx,
                         QStringLiteral("UPDATE LANCACONTABIL1 SET DATA = :DATA, HISTORICO = :HISTORICO, LOTE = :LOTE, "
                                        "DOCUMENTO = :DOCUMENTO, REFERENCIA = :REFERENCIA, TIPO = :TIPO, "
                                        "IMPORTADO = :IMPORTADO, ENCERRAMENTO = :ENCERRAMENTO, "
                                        "TRANSFERENCIA = :TRANSFERENCIA, COMPETENCIA = :COMPETENCIA, IMAGEM = :IMAGEM, "
                                        "USER2 = :USER2, DATA2 = CURRENT_TIMESTAMP WHERE NUMERO = :NUMERO"));
        // USER1 is not in the SET list, so the creator is kept. DATA2 is stamped with the server's
        // time.
        bindCabecalho(st, novo);
        st.bind("USER2", ctx_.autor.usuario()).bind("NUMERO", numero);
        st.execute();
    }
    tx.commit();
}

// The order is: right, existence, lock (only with the flag), then the confirmation. Answering no
// returns false with nothing changed. The second question is asked only for a posting that is not
// a closing and whose origin mark is a finance title. Its answer is used only when a finance
// connection exists.
bool EdicaoLancamento::excluiLancamento(int numero, data::MessageService& mensagens) {
    ctx_.autor.exigeExclusao();
    const auto atual = leCabecalho(numero);
    if (!atual) naoEncontrado();
    const CabecalhoLancamento& c = atual->cabecalho;
    if (ctx_.verificar)
        regras::verificaTravaContabil(c.data, ctx_.travaContabil, regras::Operacao::ExclusaoDoLancamento);
    if (!mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Deseja Excluir Lançamento?"))) return false;
    const MarcaOrigem marca = MarcaOrigem::analisa(c.importado);
    bool naoExportar = false;
    if (!c.encerramento && marca.tipo() == MarcaOrigem::Tipo::Titulo)
        naoExportar = mensagens.ask(data::MessageService::Kind::Warning,
                                    QStringLiteral("Deseja não importar mais para contabilidade este lançamento?"));
    {
        // Only LANCACONTABIL1 is deleted here. This delete commits before the finance connection
        // is touched, so a finance failure cannot bring the posting back.
        fb::Transaction tx(att_);
        {
            fb::Statement st(att_, tx, QStringLiteral("DELETE FROM LANCACONTABIL1 WHERE NUMERO = :N"));
            st.bind("N", numero).execute();
        }
        tx.commit();
    }
    if (ctx_.financeiro) {
        VinculosFinanceiro vinculos(*ctx_.financeiro);
        // The posting is gone: its links are released whether or not the title could be
        // marked, or the finance rows would keep pointing at a posting that no longer exists.
        if (naoExportar) {
            // The mark was classified as a title when naoExportar was set. A failure to mark the
            // title is only shown and does not stop the release below.
            if (auto falha = vinculos.marcaNaoExportar(*marca.numero()))
                mensagens.show(data::MessageService::Kind::Error, *falha);
        }
        if (auto falha = vinculos.libera(numero, marca, c.encerramento))
            mensagens.show(data::MessageService::Kind::Error, *falha);
    }
    return true;
}

// The header is read for its date, which the recorder needs to check the line. The sequence the
// recorder assigns is returned after the commit.
int EdicaoLancamento::incluiLinha(int numero, const LinhaLancamento& linha) {
    ctx_.autor.exigeInclusao();
    const auto cab = leCabecalho(numero);
    if (!cab) naoEncontrado();
    fb::Transaction tx(att_);
    int sequencia = 0;
    {
        GravadorLancamentos gravador(att_, tx);
        sequencia = gravador.gravaLinha(numero, cab->cabecalho.data, linha, ctx_.autor, verificacoes());
    }
    tx.commit();
    return sequencia;
}

// The stored line gives the posting number, and its header gives the date. The lock is checked on
// the line's old centre. verificaLinha checks the new account and centre against the same date
// with the entry checks.
void EdicaoLancamento::alteraLinha(int sequencia, const LinhaLancamento& linha) {
    ctx_.autor.exigeAlteracao();
    const auto atual = leLinha(sequencia);
    if (!atual) naoEncontrado();
    const auto cab = leCabecalho(atual->numero);
    if (!cab) naoEncontrado();
    const QDate data = cab->cabecalho.data;
    fb::Transaction tx(att_);
    {
        CadastroContabil cadastro(att_, tx);
        if (ctx_.verificar) {
            regras::verificaTravaContabil(data, ctx_.travaContabil, regras::Operacao::InclusaoOuAlteracao);
            if (atual->linha.ccusto) regras::verificaTravaCentroCusto(cadastro.centro(*atual->linha.ccusto), data);
        }
        cadastro.verificaLinha(linha, data, verificacoes());
        fb::Statement st(att_, tx,
                         QStringLiteral("UPDATE LANCACONTABIL2 SET CODIGOCONTABIL = :CODIGOCONTABIL, TIPO = :TIPO, VALOR = :VALOR, "
                                        "CCUSTO = :CCUSTO, HISTORICO = :HISTORICO, CONTAANTIGO = :CONTAANTIGO, "
                                        "SETORANTIGO = :SETORANTIGO, USER2 = :USER2, DATA2 = CURRENT_TIMESTAMP "
                                        "WHERE SEQUENCIA = :SEQUENCIA"));
        bindLinha(st, linha);
        // The old columns take the line's values from before this change. Each update therefore
        // keeps only the immediately previous account and centre: changing account 120 to 135
        // stores 120.
        st.bind("CONTAANTIGO", atual->linha.codigoContabil)
            .bind("SETORANTIGO", atual->linha.ccusto)
            .bind("USER2", ctx_.autor.usuario())
            .bind("SEQUENCIA", sequencia);
        st.execute();
    }
    tx.commit();
    // Runs only after the commit, when partial integration is on and a finance connection exists.
    // It receives the origin mark and the old and new account and centre.
    if (ctx_.integraParcial && ctx_.financeiro) {
        LinhaAlterada alterada{MarcaOrigem::analisa(cab->cabecalho.importado), atual->linha.codigoContabil,
                               atual->linha.ccusto, linha.codigoContabil, linha.ccusto};
        integraParcial(att_, *ctx_.financeiro, alterada, {ctx_.autor.usuario(), ctx_.ip, ctx_.versao});
    }
}

// Unlike alteraLinha, a missing header does not refuse. The line is still deleted and only the
// lock checks are skipped. The centre lock is checked on the deleted line's centre.
void EdicaoLancamento::excluiLinha(int sequencia) {
    ctx_.autor.exigeExclusao();
    const auto atual = leLinha(sequencia);
    if (!atual) naoEncontrado();
    const auto cab = leCabecalho(atual->numero);
    fb::Transaction tx(att_);
    {
        if (ctx_.verificar && cab) {
            const QDate data = cab->cabecalho.data;
            regras::verificaTravaContabil(data, ctx_.travaContabil, regras::Operacao::InclusaoOuAlteracao);
            CadastroContabil cadastro(att_, tx);
            if (atual->linha.ccusto) regras::verificaTravaCentroCusto(cadastro.centro(*atual->linha.ccusto), data);
        }
        fb::Statement st(att_, tx, QStringLiteral("DELETE FROM LANCACONTABIL2 WHERE SEQUENCIA = :S"));
        st.bind("S", sequencia).execute();
    }
    tx.commit();
}

LinhaLancamento EdicaoLancamento::propoeLinha(int numero) {
    return regras::propoeLinha(saldosDoLancamento(numero).diferenca);
}

Saldos EdicaoLancamento::saldosDoLancamento(int numero) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    GravadorLancamentos gravador(att_, tx);
    return gravador.saldosDoLancamento(numero);
}

// The same date is passed as start and end, so the totals cover one day. Empty range ends are
// forwarded unchanged.
Saldos EdicaoLancamento::saldosDoDia(const QDate& data, std::optional<int> ccustoDe, std::optional<int> ccustoAte) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    GravadorLancamentos gravador(att_, tx);
    return gravador.saldosDoDia(data, data, ccustoDe, ccustoAte);
}

// A posting that no longer exists never holds the user. Otherwise the rules decide from the
// totals, the last changer (USER2) and the current user. The message is shown only on refusal.
bool EdicaoLancamento::podeDeixar(int numero, data::MessageService& mensagens) {
    const auto cab = leCabecalho(numero);
    if (!cab) return true;
    if (regras::podeDeixarLancamento(saldosDoLancamento(numero), cab->user2, ctx_.autor.usuario())) return true;
    mensagens.show(data::MessageService::Kind::Error, regras::mensagemLancamentoComDiferenca());
    return false;
}

// An unknown code throws the rules' message rather than returning an empty text. The name is read
// by index 0, the only column selected.
QString EdicaoLancamento::historicoPadrao(int codigo) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att_, tx, QStringLiteral("SELECT NOME FROM HISTORICO WHERE HISTORICO = :H"));
    auto rs = st.bind("H", codigo).executeQuery();
    if (!rs.next()) throw LancamentoRecusado(regras::mensagemHistoricoPadraoInexistente());
    return rs.text(0);
}

// Applies the same account check and entry flags that saving uses. The account is copied out
// before the read-only transaction ends.
ContaCadastrada EdicaoLancamento::confereConta(int codigoContabil, const QDate& data) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    CadastroContabil cadastro(att_, tx);
    const Verificacoes v = verificacoes();
    const auto& conta = cadastro.conta(codigoContabil);
    regras::verificaConta(conta, data, v.contaAceitaLancamento, v.vigencia);
    return *conta;
}

// Works like confereConta for a cost centre, checking only its validity for the date.
CentroCadastrado EdicaoLancamento::confereCentro(int centroCusto, const QDate& data) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    CadastroContabil cadastro(att_, tx);
    const auto& centro = cadastro.centro(centroCusto);
    regras::verificaCentroCusto(centro, data, verificacoes().vigencia);
    return *centro;
}

}  // namespace ledger
