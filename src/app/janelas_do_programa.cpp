#include "app/janelas_do_programa.h"

#include "app/core/ip_estacao.h"
#include "app/registro_janelas.h"
#include "contabil_version.h"
#include "data/common/texto.h"
#include "data/common/verifica_acesso.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "imports/ui/importa_excel.h"
#include "ledger/ui/cad_historico.h"
#include "ledger/ui/filtro_historico.h"
#include "ledger/ui/filtro_plano.h"
#include "ledger/ui/lancamentos.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"
#include "ledger/ui/plano_de_contas.h"
#include "reports/regras_balancete.h"
#include "reports/ui/filtro_balancete.h"
#include "reports/ui/filtro_diario.h"
#include "reports/ui/filtro_lancamento.h"
#include "reports/ui/filtro_razao.h"
#include "reports/ui/filtro_termo.h"
#include "ui/contexto_janela.h"

namespace {

// The rights inside a module: the administrator's are total; anyone else's come from the
// rights row the menu's check has just confirmed.
sessao::DireitoAcesso direitosDoModulo(sessao::Dados& dados, const menu::ItemMenu& item) {
    const QString chave = comum::ChavePrograma(item.nomeModulo());
    if (dados.administrador()) return sessao::DireitoAcesso::total(dados.usuarioEmUso(), chave);
    const sessao::DireitoAcesso* d = dados.localizaAcesso(chave);
    return d ? *d : sessao::DireitoAcesso{0, dados.usuarioEmUso(), chave, {}, {}, {}, {}, {}};
}

template <typename Janela>
RegistroJanelas::Janela janela(sessao::Dados& dados, TSGBD& sgbd, const QString& modulo) {
    return {[&dados, &sgbd, modulo](QWidget* pai) -> QWidget* {
                menu::ItemMenu item;
                item.legenda = modulo;
                return new Janela(ui::ContextoJanela::doPrograma(dados, sgbd, direitosDoModulo(dados, item)), pai);
            },
            {}};
}

// A window whose caption the menu item sets (the caption chooses what the window produces).
template <typename Janela>
RegistroJanelas::Janela janelaComLegenda(sessao::Dados& dados, TSGBD& sgbd, const QString& modulo,
                                         std::function<std::optional<QString>(const QString&)> legenda) {
    RegistroJanelas::Janela j = janela<Janela>(dados, sgbd, modulo);
    j.prepara = [legenda = std::move(legenda)](QWidget* w, const menu::ItemMenu& item) {
        if (auto titulo = legenda(item.legenda)) w->setWindowTitle(*titulo);
    };
    return j;
}

// The finance connection when it can be reached (a posting's finance links are released on
// it); without it, deleting a posting releases nothing.
fb::Attachment* financeiroSePresente(TSGBD& sgbd) {
    try {
        return &sgbd.Financeiro();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void registraJanelasDoPrograma(RegistroJanelas& janelas, sessao::Dados& dados, TSGBD& sgbd) {
    janelas.registra(QStringLiteral("TCad_Historico"), janela<ledger::TCad_Historico>(dados, sgbd, QStringLiteral("&Historicos")));
    janelas.registra(QStringLiteral("TFiltroHistorico"),
                     janela<ledger::TFiltroHistorico>(dados, sgbd, QStringLiteral("&Listagem de Historicos")));
    janelas.registra(QStringLiteral("TFiltroDiario"), janela<livros::TFiltroDiario>(dados, sgbd, QStringLiteral("Livro Diario")));
    janelas.registra(QStringLiteral("TFiltroRazao"), janela<livros::TFiltroRazao>(dados, sgbd, QStringLiteral("Livro Razão")));
    janelas.registra(QStringLiteral("TFiltroBalancete"),
                     janelaComLegenda<livros::TFiltroBalancete>(dados, sgbd, QStringLiteral("Balancete Mensal"),
                                                                livros::legendaDoFiltroBalancete));
    janelas.registra(QStringLiteral("TFiltroTermo"),
                     janelaComLegenda<livros::TFiltroTermo>(dados, sgbd, QStringLiteral("Termo de Abertura"),
                                                            [](const QString& item) -> std::optional<QString> {
                                                                return comum::TiraAtalho(item);
                                                            }));
    janelas.registra(QStringLiteral("TFiltroLancamento"),
                     janela<livros::TFiltroLancamento>(dados, sgbd, QStringLiteral("Listagem de Lançamentos")));
    RegistroJanelas::Janela plano = janela<ledger::TPlanodeContas>(dados, sgbd, QStringLiteral("&Plano de Contas"));
    plano.cria = [cria = plano.cria, &sgbd](QWidget* pai) -> QWidget* {
        auto* j = static_cast<ledger::TPlanodeContas*>(cria(pai));
        j->defineFinanceiro([&sgbd] { return &sgbd.Financeiro(); });
        return j;
    };
    janelas.registra(QStringLiteral("TPlanodeContas"), plano);
    janelas.registra(QStringLiteral("TLancamentos"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          menu::ItemMenu item;
                          item.legenda = QStringLiteral("Lançamentos");
                          auto* j = new ledger::TLancamentos(
                              ui::ContextoJanela::doPrograma(dados, sgbd, direitosDoModulo(dados, item)),
                              financeiroSePresente(sgbd), pai);
                          j->entrada()->defineEstacao(principal::ipDaEstacao(&dados.config()),
                                                      QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION));
                          return j;
                      },
                      {}});
    janelas.registra(QStringLiteral("TImportaExcel"),
                     janela<importacao::TImportaExcel>(dados, sgbd, QStringLiteral("Importar Planilha Excel")));
    janelas.registra(QStringLiteral("TFiltroPlano"),
                     janela<ledger::TFiltroPlano>(dados, sgbd, QStringLiteral("Listagem do Plano de Contas")));
}
