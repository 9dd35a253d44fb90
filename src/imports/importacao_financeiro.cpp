#include "imports/importacao_financeiro.h"

#include <unordered_map>

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/marca_origem.h"

namespace imports {

namespace {

struct ImportacaoCancelada {};

// A source whose mark another station wrote between the plan and the writing.
struct MarcaOcupada {
    QString rotulo;
};

using MarcasExistentes = std::unordered_map<QString, int>;

// The postings that carry a finance mark, by mark (the lowest number when several do).
MarcasExistentes leMarcas(fb::Attachment& contabil, fb::Transaction& tx) {
    MarcasExistentes marcas;
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT IMPORTADO, MIN(NUMERO) FROM LANCACONTABIL1 WHERE IMPORTADO STARTING WITH 'F' "
                                    "OR IMPORTADO STARTING WITH 'CPR' OR IMPORTADO STARTING WITH 'P' GROUP BY IMPORTADO"));
    auto rs = st.executeQuery();
    while (rs.next()) marcas.emplace(rs.getString(0).value_or(QString()).trimmed(), rs.getInt(1).value_or(0));
    return marcas;
}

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

void aplica(ItemFinanceiro& item, Composicao c, const MarcasExistentes& marcas, const QString& marca,
            ledger::GravadorLancamentos& verificador, const ledger::Verificacoes& v) {
    if (auto it = marcas.find(marca); it != marcas.end()) {
        item.jaLancadoEm = it->second;
        return;
    }
    item.avisos = std::move(c.avisos);
    if (!c.lancamento) {
        item.recusa = c.recusa;
        return;
    }
    try {
        verificador.verifica(*c.lancamento, v);
    } catch (const ledger::LancamentoRecusado& e) {
        item.recusa = e.mensagem();
        return;
    }
    item.descricao = c.lancamento->cabecalho.historico;
    item.lancamento = std::move(c.lancamento);
}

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

    void marca(const ItemFinanceiro& item, int numero) {
        switch (item.tipo) {
        case TipoItemFinanceiro::Movimento: exige(movimento_, item.numero, numero, item); break;
        case TipoItemFinanceiro::Transferencia:
            exige(movimento_, item.numero, numero, item);
            if (item.par && *item.par != item.numero) exige(movimento_, *item.par, numero, item);
            break;
        case TipoItemFinanceiro::Titulo: exige(titulo_, item.numero, numero, item); break;
        case TipoItemFinanceiro::Baixa: exige(baixa_, item.numero, numero, item); break;
        }
    }

private:
    static void exige(fb::Statement& st, qint64 registro, int numero, const ItemFinanceiro& item) {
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
    return {};
}

QString ItemFinanceiro::rotulo() const { return nomeDoTipo(tipo) + u' ' + QString::number(numero); }

int PlanoFinanceiro::aLancar() const {
    int n = 0;
    for (const ItemFinanceiro& i : itens) n += i.lancamento ? 1 : 0;
    return n;
}

int PlanoFinanceiro::aReligar() const {
    int n = 0;
    for (const ItemFinanceiro& i : itens) n += i.jaLancadoEm ? 1 : 0;
    return n;
}

int PlanoFinanceiro::recusados() const {
    int n = 0;
    for (const ItemFinanceiro& i : itens) n += i.recusado() ? 1 : 0;
    return n;
}

QString listaDeRecusados(const PlanoFinanceiro& plano) {
    QStringList linhas;
    for (const ItemFinanceiro& i : plano.itens)
        if (i.recusado()) linhas << i.rotulo() + QStringLiteral(": ") + QString(i.recusa).replace(u'\r', QStringLiteral(" - "));
    return linhas.join(u'\r');
}

ImportacaoFinanceiro::ImportacaoFinanceiro(fb::Attachment& contabil, fb::Attachment& financeiro,
                                           ParametrosFinanceiro parametros, std::optional<QDate> travaContabil)
    : contabil_(contabil), financeiro_(financeiro), parametros_(std::move(parametros)), trava_(travaContabil) {}

PlanoFinanceiro ImportacaoFinanceiro::planeja(const FiltroFinanceiro& filtroPedido) {
    FiltroFinanceiro filtro = filtroPedido;
    filtro.pelaConciliacao = filtro.pelaConciliacao || parametros_.pelaConciliacao;
    filtro.somenteConcluidos = filtro.somenteConcluidos || parametros_.somenteConcluidos;
    ParametrosFinanceiro par = parametros_;
    par.pelaConciliacao = filtro.pelaConciliacao;

    PlanoFinanceiro plano;
    FontesFinanceiro fontes;
    {
        fb::Transaction tx(financeiro_, fb::Transaction::Mode::ReadOnly);
        fontes = leFontesFinanceiro(financeiro_, tx, filtro);
    }
    if (!fontes.movimentos.empty()) {
        plano.recusaGeral = par.faltaContasDeJuros();
        if (!plano.recusaGeral.isEmpty()) return plano;
    }
    fb::Transaction tx(contabil_, fb::Transaction::Mode::ReadOnly);
    const CadastroImportacao cadastro = CadastroImportacao::le(contabil_, tx, par.centroSemCorrespondencia);
    const MarcasExistentes marcas = leMarcas(contabil_, tx);
    ledger::GravadorLancamentos verificador(contabil_, tx);
    const ledger::Verificacoes v = ledger::Verificacoes::daEntrada(trava_);

    for (const MovimentoFinanceiro& m : fontes.movimentos) {
        ItemFinanceiro item = novoItem(TipoItemFinanceiro::Movimento, m.numero, m.data1, m.valor, m.historico);
        aplica(item, compoeMovimento(m, par, cadastro), marcas, ledger::MarcaOrigem::deMovimento(m.numero), verificador, v);
        plano.itens.push_back(std::move(item));
    }
    for (const TransferenciaFinanceiro& t : fontes.transferencias) {
        ItemFinanceiro item =
            novoItem(TipoItemFinanceiro::Transferencia, t.origem, t.data1, t.valorOrigem, t.historicoOrigem);
        item.par = t.destino;
        aplica(item, compoeTransferencia(t, par, cadastro), marcas, ledger::MarcaOrigem::deMovimento(t.origem),
               verificador, v);
        plano.itens.push_back(std::move(item));
    }
    static const std::vector<RateioTitulo> semRateio;
    for (const TituloFinanceiro& t : fontes.titulos) {
        ItemFinanceiro item = novoItem(TipoItemFinanceiro::Titulo, t.numero, t.competencia, t.valor, t.historico);
        auto r = fontes.rateios.find(t.numero);
        aplica(item, compoeTitulo(t, r == fontes.rateios.end() ? semRateio : r->second, par, cadastro), marcas,
               ledger::MarcaOrigem::deTitulo(t.numero), verificador, v);
        plano.itens.push_back(std::move(item));
    }
    for (const BaixaFinanceiro& b : fontes.baixas) {
        ItemFinanceiro item = novoItem(TipoItemFinanceiro::Baixa, b.numero, b.dataBaixa, b.parcela, b.tipoDoc);
        aplica(item, compoeBaixa(b, par, cadastro), marcas, ledger::MarcaOrigem::deBaixa(b.numero), verificador, v);
        plano.itens.push_back(std::move(item));
    }
    return plano;
}

ResultadoFinanceiro ImportacaoFinanceiro::importa(const PlanoFinanceiro& plano, const ledger::AutorGravacao& autor,
                                                  bool ignorarRecusados, const ProgressoFinanceiro& progresso) {
    ResultadoFinanceiro r;
    if (!plano.recusaGeral.isEmpty()) {
        r.mensagem = plano.recusaGeral;
        return r;
    }
    if (plano.recusados() > 0 && !ignorarRecusados) {
        r.mensagem = QStringLiteral("Importação recusada: nada foi gravado. Estes registros não podem ser lançados:\r") +
                     listaDeRecusados(plano);
        return r;
    }
    const int total = plano.aLancar() + plano.aReligar();
    if (total == 0) {
        r.mensagem = QStringLiteral("Não existe nenhum registro selecionado");
        return r;
    }
    try {
        autor.exigeInclusao();
        const ledger::Verificacoes v = ledger::Verificacoes::daEntrada(trava_);
        fb::Transaction tx(contabil_, financeiro_);
        {
            ledger::GravadorLancamentos gravador(contabil_, tx);
            Marcador marcador(financeiro_, tx);
            int feitos = 0;
            for (const ItemFinanceiro& item : plano.itens) {
                if (item.jaLancadoEm) {
                    marcador.marca(item, *item.jaLancadoEm);
                    ++r.religados;
                } else if (item.lancamento) {
                    const int numero = gravador.grava(*item.lancamento, autor, v);
                    marcador.marca(item, numero);
                    r.numeros.push_back(numero);
                } else {
                    continue;
                }
                if (progresso && !progresso(++feitos, total)) throw ImportacaoCancelada{};
            }
        }
        tx.commit();
    } catch (const ImportacaoCancelada&) {
        r = ResultadoFinanceiro{};
        r.cancelado = true;
        r.mensagem = QStringLiteral("Importação cancelada: nada foi gravado.");
        return r;
    } catch (const MarcaOcupada& m) {
        r = ResultadoFinanceiro{};
        r.mensagem = m.rotulo + QStringLiteral(" foi importado por outra estação durante a importação; nada foi "
                                               "gravado. Refaça a seleção.");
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
    r.gravado = true;
    r.lancamentos = static_cast<int>(r.numeros.size());
    const QString recusados = listaDeRecusados(plano);
    const QString avisos = listaDeAvisos(plano);
    r.mensagem = QStringLiteral("Importação concluida com sucesso!");
    if (!recusados.isEmpty())
        r.mensagem += QStringLiteral("\rFicaram pendentes, sem lançamento:\r") + recusados;
    if (!avisos.isEmpty()) r.mensagem += QStringLiteral("\rAvisos:") + avisos;
    return r;
}

}  // namespace imports
