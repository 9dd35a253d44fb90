/*
 * Turns selected finance records into ledger postings in two passes. planeja reads the selection
 * read-only into a PlanoFinanceiro. importa reads it again inside one transaction that spans both
 * databases, writes only what the plan allowed, and stamps each finance row with its posting
 * number. percorre drives both passes: for each page of sources it composes every record, looks up
 * which origin marks already exist, and lets aplica decide whether the item is relinked, postable
 * or refused. Internal exception types carry the reasons a run stops, and importa turns each one
 * into a message.
 */
#include "imports/importacao_financeiro.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/marca_origem.h"

namespace imports {

namespace {

// Thrown when the progress callback returns false.
struct ImportacaoCancelada {};

// A source whose mark another station wrote between the plan and the writing.
struct MarcaOcupada {
    QString rotulo;
};

// A run that cannot go on at all (the balancing accounts are not configured).
struct RecusaGeralFinanceiro {
    QString motivo;
};

// A record the plan writes that cannot be posted any more when the run writes it.
struct RecusadoNaGravacao {
    QString lista;
};

using MarcasExistentes = std::unordered_map<QString, int>;

// The postings that carry the marks of a page's records (the lowest number when several do),
// asked in batches of bound marks.
class LeitorDeMarcas {
public:
    static constexpr int kLote = 200;
    LeitorDeMarcas(fb::Attachment& contabil, fb::Transaction& tx) : contabil_(contabil), tx_(tx) {}

    // The statement is prepared once, with kLote placeholders. A short last batch repeats its
    // final mark in the spare slots, which IN ignores. For example, 450 marks run as three
    // batches; the third binds marks 400 to 449, then mark 449 again in slots 50 to 199. An empty
    // list runs no query and returns an empty map.
    MarcasExistentes le(const QStringList& marcas) {
        MarcasExistentes achadas;
        for (qsizetype i = 0; i < marcas.size(); i += kLote) {
            if (!st_) {
                QStringList nomes;
                for (int k = 0; k < kLote; ++k) nomes << QStringLiteral(":M%1").arg(k);
                st_ = std::make_unique<fb::Statement>(
                    contabil_, tx_,
                    QStringLiteral("SELECT IMPORTADO, MIN(NUMERO) FROM LANCACONTABIL1 WHERE IMPORTADO IN (%1) "
                                   "GROUP BY IMPORTADO")
                        .arg(nomes.join(QStringLiteral(", "))));
            }
            for (int k = 0; k < kLote; ++k)
                st_->bind(QStringLiteral("M%1").arg(k), marcas[std::min(i + k, marcas.size() - 1)]);
            auto rs = st_->executeQuery();
            while (rs.next()) achadas.emplace(rs.getString(0).value_or(QString()).trimmed(), rs.getInt(1).value_or(0));
        }
        return achadas;
    }

private:
    fb::Attachment& contabil_;
    fb::Transaction& tx_;
    std::unique_ptr<fb::Statement> st_;
};

ItemFinanceiro novoItem(TipoItemFinanceiro tipo, qint64 numero, const QDate& data, money::Money valor,
                        const QString& descricao) {
    ItemFinanceiro item;
    item.tipo = tipo;
    item.numero = numero;
    item.data = data;
    item.valor = valor;
    item.descricao = descricao;
    return item;
}

// What the record becomes: linked again, posted (`c.lancamento` kept), or refused.
void aplica(ItemFinanceiro& item, Composicao& c, const MarcasExistentes& marcas, const QString& marca,
            ledger::GravadorLancamentos& verificador, const ledger::Verificacoes& v) {
    // An existing mark takes precedence over everything, even a refusal. The item is relinked to
    // that posting, and it carries no posting and no warnings.
    if (auto it = marcas.find(marca); it != marcas.end()) {
        item.jaLancadoEm = it->second;
        c.lancamento.reset();
        return;
    }
    item.avisos = std::move(c.avisos);
    // Composition produced no posting, so its reason becomes the refusal.
    if (!c.lancamento) {
        item.recusa = c.recusa;
        return;
    }
    try {
        verificador.verifica(*c.lancamento, v);
    } catch (const ledger::LancamentoRecusado& e) {
        item.recusa = e.mensagem();
        // Resetting the posting means the visitor receives a null posting for a refused item.
        c.lancamento.reset();
        return;
    }
    // A postable item is described by its posting's history, not by the source text.
    item.descricao = c.lancamento->cabecalho.historico;
    item.lancavel = true;
}

// The key of a record within a run.
qint64 chaveDoItem(TipoItemFinanceiro tipo, qint64 numero) { return numero * 4 + qint64(tipo); }

// Marks the finance rows of an item with the posting `numero`, only where no other posting
// has marked them meanwhile.
class Marcador {
public:
    Marcador(fb::Attachment& fin, fb::Transaction& tx)
        : movimento_(fin, tx, QStringLiteral("UPDATE MOVIMEN SET LANCACONTABIL = :L WHERE NUMERO = :N "
                                             "AND COALESCE(LANCACONTABIL, 0) = 0")),
          titulo_(fin, tx, QStringLiteral("UPDATE CPR1 SET LANCACONTABIL = :L WHERE NUMEROCPR = :N "
                                          "AND COALESCE(LANCACONTABIL, 0) = 0")),
          baixa_(fin, tx, QStringLiteral("UPDATE CPR2 SET LANCACONTABIL = :L WHERE NUMERO = :N "
                                         "AND COALESCE(LANCACONTABIL, 0) = 0")) {}

    // Each UPDATE only touches a row whose LANCACONTABIL is null or 0.
    void marca(const ItemFinanceiro& item, int numero) {
        switch (item.tipo) {
        case TipoItemFinanceiro::Movimento: exige(movimento_, item.numero, numero, item); break;
        case TipoItemFinanceiro::Transferencia:
            exige(movimento_, item.numero, numero, item);
            // The counterpart movement is marked too. It is skipped when it equals the origin,
            // because a second update would find the row already marked and throw.
            if (item.par && *item.par != item.numero) exige(movimento_, *item.par, numero, item);
            break;
        case TipoItemFinanceiro::Titulo: exige(titulo_, item.numero, numero, item); break;
        case TipoItemFinanceiro::Baixa: exige(baixa_, item.numero, numero, item); break;
        }
    }

private:
    static void exige(fb::Statement& st, qint64 registro, int numero, const ItemFinanceiro& item) {
        // Exactly one row must change. Zero rows means another posting marked it first, or the row
        // is gone.
        if (st.bind("L", numero).bind("N", registro).execute() != 1) throw MarcaOcupada{item.rotulo()};
    }
    fb::Statement movimento_;
    fb::Statement titulo_;
    fb::Statement baixa_;
};

QString listaDeAvisos(const PlanoFinanceiro& plano) {
    QString lista;
    for (const ItemFinanceiro& item : plano.itens)
        for (const QString& aviso : item.avisos) lista += QStringLiteral("\r") + item.rotulo() + QStringLiteral(": ") + aviso;
    return lista;
}

}  // namespace

QString nomeDoTipo(TipoItemFinanceiro tipo) {
    switch (tipo) {
    case TipoItemFinanceiro::Movimento: return QStringLiteral("Movimento");
    case TipoItemFinanceiro::Transferencia: return QStringLiteral("Transferência");
    case TipoItemFinanceiro::Titulo: return QStringLiteral("Título");
    case TipoItemFinanceiro::Baixa: return QStringLiteral("Baixa");
    }
    // Reached only by a value outside the four kinds.
    return {};
}

QString ItemFinanceiro::rotulo() const { return nomeDoTipo(tipo) + u' ' + QString::number(numero); }

// Counts from `inicio`, so a resumed run counts only the remaining items; aReligar and recusados
// do the same.
int PlanoFinanceiro::aLancar(size_t inicio) const {
    int n = 0;
    for (size_t k = inicio; k < itens.size(); ++k) n += itens[k].lancavel ? 1 : 0;
    return n;
}

int PlanoFinanceiro::aReligar(size_t inicio) const {
    int n = 0;
    for (size_t k = inicio; k < itens.size(); ++k) n += itens[k].jaLancadoEm ? 1 : 0;
    return n;
}

int PlanoFinanceiro::recusados(size_t inicio) const {
    int n = 0;
    for (size_t k = inicio; k < itens.size(); ++k) n += itens[k].recusado() ? 1 : 0;
    return n;
}

// Covers the whole plan, not just from `inicio`. Line breaks inside a refusal become " - ", so
// each record stays on one line.
QString listaDeRecusados(const PlanoFinanceiro& plano) {
    QStringList linhas;
    for (const ItemFinanceiro& i : plano.itens)
        if (i.recusado()) linhas << i.rotulo() + QStringLiteral(": ") + QString(i.recusa).replace(u'\r', QStringLiteral(" - "));
    return linhas.join(u'\r');
}

ImportacaoFinanceiro::ImportacaoFinanceiro(fb::Attachment& contabil, fb::Attachment& financeiro,
                                           ParametrosFinanceiro parametros, std::optional<QDate> travaContabil)
    : contabil_(contabil), financeiro_(financeiro), parametros_(std::move(parametros)), trava_(travaContabil) {}

// The company parameters can only switch these two flags on, never off.
FiltroFinanceiro ImportacaoFinanceiro::efetivo(const FiltroFinanceiro& pedido) const {
    FiltroFinanceiro filtro = pedido;
    filtro.pelaConciliacao = filtro.pelaConciliacao || parametros_.pelaConciliacao;
    filtro.somenteConcluidos = filtro.somenteConcluidos || parametros_.somenteConcluidos;
    return filtro;
}

// The filter's pelaConciliacao overrides the parameter in either direction. emissaoNoHistorico
// overrides it only when the user set it.
ParametrosFinanceiro ImportacaoFinanceiro::parametrosDe(const FiltroFinanceiro& filtro) const {
    ParametrosFinanceiro par = parametros_;
    par.pelaConciliacao = filtro.pelaConciliacao;
    if (filtro.emissaoNoHistorico) par.emissaoNoHistorico = *filtro.emissaoNoHistorico;
    return par;
}

void ImportacaoFinanceiro::percorre(const FiltroFinanceiro& filtro, fb::Transaction& txFin, fb::Transaction& txCont,
                                    const std::function<void(ItemFinanceiro&, const ledger::Lancamento*)>& visita) {
    const ParametrosFinanceiro par = parametrosDe(filtro);
    const QString faltaJuros = par.faltaContasDeJuros();
    const CadastroImportacao cadastro = CadastroImportacao::le(contabil_, txCont, par.centroSemCorrespondencia);
    LeitorDeMarcas leitorDeMarcas(contabil_, txCont);
    ledger::GravadorLancamentos verificador(contabil_, txCont);
    const ledger::Verificacoes v = ledger::Verificacoes::daEntrada(trava_);
    // Shared empty apportionment for titles that have no CPR3 rows.
    static const std::vector<RateioTitulo> semRateio;

    percorreFontesFinanceiro(financeiro_, txFin, filtro, tamanhoPagina_, [&](const FontesFinanceiro& fontes) {
        // Checked on every page that holds movements, so a selection of only titles and write-offs
        // runs even without interest accounts.
        if (!fontes.movimentos.empty() && !faltaJuros.isEmpty()) throw RecusaGeralFinanceiro{faltaJuros};
        struct Composto {
            ItemFinanceiro item;
            Composicao composicao;
            QString marca;
        };
        std::vector<Composto> pagina;
        for (const MovimentoFinanceiro& m : fontes.movimentos)
            pagina.push_back({novoItem(TipoItemFinanceiro::Movimento, m.numero, m.data1, m.valor, m.historico),
                              compoeMovimento(m, par, cadastro), ledger::MarcaOrigem::deMovimento(m.numero)});
        // A transfer is keyed, marked and deduplicated by its origin movement; the destination
        // travels in `par`.
        for (const TransferenciaFinanceiro& t : fontes.transferencias) {
            Composto c{novoItem(TipoItemFinanceiro::Transferencia, t.origem, t.data1, t.valorOrigem, t.historicoOrigem),
                       compoeTransferencia(t, par, cadastro), ledger::MarcaOrigem::deMovimento(t.origem)};
            c.item.par = t.destino;
            pagina.push_back(std::move(c));
        }
        for (const TituloFinanceiro& t : fontes.titulos) {
            auto r = fontes.rateios.find(t.numero);
            pagina.push_back({novoItem(TipoItemFinanceiro::Titulo, t.numero, t.competencia, t.valor, t.historico),
                              compoeTitulo(t, r == fontes.rateios.end() ? semRateio : r->second, par, cadastro),
                              ledger::MarcaOrigem::deTitulo(t.numero)});
        }
        for (const BaixaFinanceiro& b : fontes.baixas)
            pagina.push_back({novoItem(TipoItemFinanceiro::Baixa, b.numero, b.dataBaixa, b.parcela, b.tipoDoc),
                              compoeBaixa(b, par, cadastro), ledger::MarcaOrigem::deBaixa(b.numero)});
        QStringList marcas;
        for (const Composto& c : pagina) marcas << c.marca;
        // One mark lookup per page, done before any item is decided, in the page order movements,
        // transfers, titles, write-offs.
        const MarcasExistentes existentes = leitorDeMarcas.le(marcas);
        for (Composto& c : pagina) {
            aplica(c.item, c.composicao, existentes, c.marca, verificador, v);
            visita(c.item, c.composicao.lancamento ? &*c.composicao.lancamento : nullptr);
        }
    });
}

// The plan stores the effective filter, so importa later reselects exactly what was planned.
PlanoFinanceiro ImportacaoFinanceiro::planeja(const FiltroFinanceiro& filtroPedido) {
    PlanoFinanceiro plano;
    plano.filtro = efetivo(filtroPedido);
    try {
        fb::Transaction txFin(financeiro_, fb::Transaction::Mode::ReadOnly);
        fb::Transaction txCont(contabil_, fb::Transaction::Mode::ReadOnly);
        percorre(plano.filtro, txFin, txCont,
                 [&](ItemFinanceiro& item, const ledger::Lancamento*) { plano.itens.push_back(std::move(item)); });
    } catch (const RecusaGeralFinanceiro& r) {
        // Items gathered from earlier pages are dropped, so a plan holds either items or a general
        // refusal.
        plano.itens.clear();
        plano.recusaGeral = r.motivo;
    }
    return plano;
}

// Returns an empty string when the run completes, otherwise the general refusal. Other exceptions
// reach the caller.
QString ImportacaoFinanceiro::simula(const FiltroFinanceiro& filtro, const VisitaFinanceiro& visita) {
    try {
        fb::Transaction txFin(financeiro_, fb::Transaction::Mode::ReadOnly);
        fb::Transaction txCont(contabil_, fb::Transaction::Mode::ReadOnly);
        percorre(efetivo(filtro), txFin, txCont,
                 [&](ItemFinanceiro& item, const ledger::Lancamento* l) { visita(item, l); });
    } catch (const RecusaGeralFinanceiro& r) {
        return r.motivo;
    }
    return {};
}

ResultadoFinanceiro ImportacaoFinanceiro::importa(const PlanoFinanceiro& plano, const ledger::AutorGravacao& autor,
                                                  bool ignorarRecusados, const ProgressoFinanceiro& progresso,
                                                  size_t inicio) {
    ResultadoFinanceiro r;
    if (!plano.recusaGeral.isEmpty()) {
        r.mensagem = plano.recusaGeral;
        return r;
    }
    // An out-of-range `inicio` yields an empty remainder, and the run reports nothing selected.
    inicio = std::min(inicio, plano.itens.size());
    if (plano.recusados(inicio) > 0 && !ignorarRecusados) {
        r.mensagem = QStringLiteral("Importação recusada: nada foi gravado. Estes registros não podem ser lançados:\r") +
                     listaDeRecusados(plano);
        return r;
    }
    // Progress counts relinks and writes together against this total.
    const int total = plano.aLancar(inicio) + plano.aReligar(inicio);
    if (total == 0) {
        r.mensagem = QStringLiteral("Não existe nenhum registro selecionado");
        return r;
    }
    // The records the plan writes, by kind and number.
    std::unordered_map<qint64, size_t> planejados;
    for (size_t k = inicio; k < plano.itens.size(); ++k) {
        const ItemFinanceiro& i = plano.itens[k];
        // Refused items are left out of the map, so the second pass skips them silently.
        if (i.lancavel || i.jaLancadoEm) planejados.emplace(chaveDoItem(i.tipo, i.numero), k);
    }
    std::vector<bool> feito(plano.itens.size(), false);
    QStringList pendentes;
    try {
        autor.exigeInclusao();
        const ledger::Verificacoes v = ledger::Verificacoes::daEntrada(trava_);
        // One transaction spans both attachments and serves as both txFin and txCont in percorre,
        // so the postings and the finance marks commit together or not at all.
        fb::Transaction tx(contabil_, financeiro_);
        {
            ledger::GravadorLancamentos gravador(contabil_, tx);
            Marcador marcador(financeiro_, tx);
            int feitos = 0;
            percorre(plano.filtro, tx, tx, [&](ItemFinanceiro& item, const ledger::Lancamento* lancamento) {
                auto it = planejados.find(chaveDoItem(item.tipo, item.numero));
                if (it == planejados.end()) return;
                const ItemFinanceiro& planejado = plano.itens[it->second];
                feito[it->second] = true;
                // The relink target comes from this pass's mark lookup, not from the plan.
                if (item.jaLancadoEm) {
                    marcador.marca(item, *item.jaLancadoEm);
                    ++r.religados;
                } else if (lancamento && planejado.lancavel) {
                    const int numero = gravador.grava(*lancamento, autor, v);
                    marcador.marca(item, numero);
                    r.numeros.push_back(numero);
                    r.lancados.emplace_back(it->second, numero);
                } else {
                    // Posted by the plan, refused now (or the other way round).
                    const QString motivo = item.recusado() ? QString(item.recusa).replace(u'\r', QStringLiteral(" - "))
                                                           : QStringLiteral("mudou desde a seleção");
                    if (!ignorarRecusados) throw RecusadoNaGravacao{item.rotulo() + QStringLiteral(": ") + motivo};
                    pendentes << item.rotulo() + QStringLiteral(": ") + motivo;
                    return;
                }
                // `feitos` is not advanced for records left pending.
                if (progresso && !progresso(++feitos, total)) throw ImportacaoCancelada{};
            });
            // A planned record the selection no longer returns was posted meanwhile elsewhere.
            for (const auto& [chave, k] : planejados)
                if (!feito[k]) throw MarcaOcupada{plano.itens[k].rotulo()};
        }
        // The inner block has already destroyed the gravador and marcador before this commit.
        tx.commit();
    } catch (const ImportacaoCancelada&) {
        // Each handler discards the numbers gathered so far, because the commit was never reached.
        r = ResultadoFinanceiro{};
        r.cancelado = true;
        r.mensagem = QStringLiteral("Importação cancelada: nada foi gravado.");
        return r;
    } catch (const MarcaOcupada& m) {
        r = ResultadoFinanceiro{};
        r.mensagem = m.rotulo + QStringLiteral(" foi importado por outra estação durante a importação; nada foi "
                                               "gravado. Refaça a seleção.");
        return r;
    } catch (const RecusadoNaGravacao& e) {
        r = ResultadoFinanceiro{};
        r.mensagem = QStringLiteral("Importação recusada: nada foi gravado. Estes registros não podem ser lançados:\r") +
                     e.lista;
        return r;
    } catch (const RecusaGeralFinanceiro& e) {
        r = ResultadoFinanceiro{};
        r.mensagem = e.motivo;
        return r;
    } catch (const ledger::LancamentoRecusado& e) {
        r = ResultadoFinanceiro{};
        r.mensagem = QStringLiteral("A importação falhou e nada foi gravado:\r") + e.mensagem();
        return r;
    } catch (const fb::FbError& e) {
        r = ResultadoFinanceiro{};
        r.mensagem = QStringLiteral("A importação falhou e nada foi gravado:\r") + e.message();
        return r;
    }
    // The pending list joins the plan's refusals with the records refused during writing.
    r.gravado = true;
    r.lancamentos = static_cast<int>(r.numeros.size());
    QString recusados = listaDeRecusados(plano);
    if (!pendentes.isEmpty()) recusados += (recusados.isEmpty() ? QString() : QStringLiteral("\r")) + pendentes.join(u'\r');
    const QString avisos = listaDeAvisos(plano);
    r.mensagem = QStringLiteral("Importação concluida com sucesso!");
    if (!recusados.isEmpty())
        r.mensagem += QStringLiteral("\rFicaram pendentes, sem lançamento:\r") + recusados;
    if (!avisos.isEmpty()) r.mensagem += QStringLiteral("\rAvisos:") + avisos;
    return r;
}

}  // namespace imports
