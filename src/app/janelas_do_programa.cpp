/*
 * Fills the window registry with a factory for each window class the menu opens, plus one action.
 * Each factory builds a ContextoJanela from the session, the database manager and the rights of a
 * named module, then constructs the window with it. Some factories also pass the finance database
 * when there is one, the station IP and version tag, or a title taken from the chosen item's
 * caption through the prepara hook. The factories capture the session and database manager by
 * reference, so both must outlive the registry.
 */
#include "app/janelas_do_programa.h"

#include "admin/module_catalogue_listing.h"
#include "admin/quadro_da_empresa.h"
#include "admin/ui/empresa.h"
#include "app/core/ip_estacao.h"
#include "app/registro_janelas.h"
#include "app/tprincipal.h"
#include "contabil_version.h"
#include "costs/ui/cad_centro_custo.h"
#include "data/common/texto.h"
#include "data/common/verifica_acesso.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "imports/ui/importa_excel.h"
#include "ledger/ui/cad_classe.h"
#include "ledger/ui/cad_frases.h"
#include "ledger/ui/cad_historico.h"
#include "ledger/ui/cad_irace.h"
#include "ledger/ui/filtro_historico.h"
#include "ledger/ui/filtro_plano.h"
#include "ledger/ui/lancamentos.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"
#include "ledger/ui/plano_de_contas.h"
#include "report_engine/ui/report_preview.h"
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
    // The rights key is derived from the module name, which is the caption without its
    // accelerator, so "&Historicos" and "Historicos" look up the same row.
    const QString chave = comum::ChavePrograma(item.nomeModulo());
    // The administrator gets full rights without any lookup.
    if (dados.administrador()) return sessao::DireitoAcesso::total(dados.usuarioEmUso(), chave);
    const sessao::DireitoAcesso* d = dados.localizaAcesso(chave);
    // A user with no rights row still gets a value rather than a failure: code 0, the user and
    // key, and every other right empty.
    return d ? *d : sessao::DireitoAcesso{0, dados.usuarioEmUso(), chave, {}, {}, {}, {}, {}};
}

ui::ContextoJanela contextoDoModulo(sessao::Dados& dados, TSGBD& sgbd, const QString& modulo) {
    // Only the caption is filled, because the rights lookup needs nothing but the module name
    // derived from it.
    menu::ItemMenu item;
    item.legenda = modulo;
    return ui::ContextoJanela::doPrograma(dados, sgbd, direitosDoModulo(dados, item));
}

template <typename Janela>
RegistroJanelas::Janela janela(sessao::Dados& dados, TSGBD& sgbd, const QString& modulo) {
    // The session and manager are captured by reference and the module name by value. Each call
    // builds a fresh context, so rights are read when the window opens. The trailing {} leaves the
    // prepara hook empty.
    return {[&dados, &sgbd, modulo](QWidget* pai) -> QWidget* {
                return new Janela(contextoDoModulo(dados, sgbd, modulo), pai);
            },
            {}};
}

// The finance database where the installation has one. Without it the windows that only show
// its data open all the same, and a deleted posting has no finance links to release.
fb::Attachment* financeiroSeHouver(TSGBD& sgbd) {
    // Any std::exception from Financeiro() is turned into a null pointer, which the receiving
    // windows must accept.
    try {
        return &sgbd.Financeiro();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A window whose caption the menu item sets (the caption chooses what the window produces).
template <typename Janela>
RegistroJanelas::Janela janelaComLegenda(sessao::Dados& dados, TSGBD& sgbd, const QString& modulo,
                                         std::function<std::optional<QString>(const QString&)> legenda) {
    RegistroJanelas::Janela j = janela<Janela>(dados, sgbd, modulo);
    // The hook runs with the created widget and the chosen menu item. A nullopt from the caption
    // function leaves the window's own title.
    j.prepara = [legenda = std::move(legenda)](QWidget* w, const menu::ItemMenu& item) {
        if (auto titulo = legenda(item.legenda)) w->setWindowTitle(*titulo);
    };
    return j;
}

}  // namespace

void registraJanelasDoPrograma(RegistroJanelas& janelas, sessao::Dados& dados, TSGBD& sgbd) {
    // The module names given here act as the rights keys once their accelerators are stripped, so
    // they must match the menu captions or the lookup finds no row.
    janelas.registra(QStringLiteral("TCad_Historico"), janela<ledger::TCad_Historico>(dados, sgbd, QStringLiteral("&Historicos")));
    janelas.registra(QStringLiteral("TFiltroHistorico"),
                     janela<ledger::TFiltroHistorico>(dados, sgbd, QStringLiteral("&Listagem de Historicos")));
    janelas.registra(QStringLiteral("TCad_Frases"), janela<ledger::TCad_Frases>(dados, sgbd, QStringLiteral("&Frases")));
    janelas.registra(QStringLiteral("TCad_Classe"),
                     janela<ledger::TCad_Classe>(dados, sgbd, QStringLiteral("Contas de Imposto/Outros")));
    janelas.registra(QStringLiteral("TCad_IRACE"), janela<ledger::TCad_IRACE>(dados, sgbd, QStringLiteral("IRACE")));
    // Cost centres, the company window and postings build their context by hand, because their
    // constructors also take the optional finance database.
    janelas.registra(QStringLiteral("TCad_CentroCusto"), {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                                                              auto c = contextoDoModulo(dados, sgbd, QStringLiteral("Centro de Custos"));
                                                              return new costs::TCad_CentroCusto(c, financeiroSeHouver(sgbd), pai);
                                                          },
                                                          {}});
    janelas.registra(QStringLiteral("TEmpresa"), {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                                                      auto c = contextoDoModulo(dados, sgbd, QStringLiteral("&Dados da Empresa"));
                                                      empresa::QuemSemeia estacao;
                                                      // The company window gets the station IP from the
                                                      // session's config and the tag "Contabil-" plus the
                                                      // build version.
                                                      estacao.ip = principal::ipDaEstacao(&dados.config());
                                                      estacao.versao = QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION);
                                                      return new empresa::TEmpresa(c, estacao, financeiroSeHouver(sgbd), pai);
                                                  },
                                                  {}});
    janelas.registra(QStringLiteral("TFiltroDiario"), janela<livros::TFiltroDiario>(dados, sgbd, QStringLiteral("Livro Diario")));
    janelas.registra(QStringLiteral("TFiltroRazao"), janela<livros::TFiltroRazao>(dados, sgbd, QStringLiteral("Livro Razão")));
    // The title comes from legendaDoFiltroBalancete applied to the chosen item's caption, so each
    // menu item opening this class can title the window differently.
    janelas.registra(QStringLiteral("TFiltroBalancete"),
                     janelaComLegenda<livros::TFiltroBalancete>(dados, sgbd, QStringLiteral("Balancete Mensal"),
                                                                livros::legendaDoFiltroBalancete));
    janelas.registra(QStringLiteral("TFiltroTermo"),
                     janelaComLegenda<livros::TFiltroTermo>(dados, sgbd, QStringLiteral("Termo de Abertura"),
                                                            [](const QString& item) -> std::optional<QString> {
                                                                // The term window takes the item's caption without
                                                                // its accelerator as its title; this function never
                                                                // returns nullopt.
                                                                return comum::TiraAtalho(item);
                                                            }));
    janelas.registra(QStringLiteral("TFiltroLancamento"),
                     janela<livros::TFiltroLancamento>(dados, sgbd, QStringLiteral("Listagem de Lançamentos")));
    RegistroJanelas::Janela plano = janela<ledger::TPlanodeContas>(dados, sgbd, QStringLiteral("&Plano de Contas"));
    // The plan window wraps the base factory and then hands the window a function that fetches the
    // finance database on demand. Unlike financeiroSeHouver, this call is not wrapped in a try
    // block, so any exception from Financeiro() surfaces when the window calls the function, not
    // when it opens.
    plano.cria = [cria = plano.cria, &sgbd](QWidget* pai) -> QWidget* {
        // The cast holds because the wrapped factory is the one janela<TPlanodeContas> made, which
        // returns a TPlanodeContas.
        auto* j = static_cast<ledger::TPlanodeContas*>(cria(pai));
        j->defineFinanceiro([&sgbd] { return &sgbd.Financeiro(); });
        return j;
    };
    janelas.registra(QStringLiteral("TPlanodeContas"), plano);
    janelas.registra(QStringLiteral("TLancamentos"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          auto* j = new ledger::TLancamentos(contextoDoModulo(dados, sgbd, QStringLiteral("Lançamentos")),
                                                             financeiroSeHouver(sgbd), pai);
                          // The posting entry page receives the same station IP and version stamp
                          // as the company window.
                          j->entrada()->defineEstacao(principal::ipDaEstacao(&dados.config()),
                                                      QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION));
                          return j;
                      },
                      {}});
    janelas.registra(QStringLiteral("TImportaExcel"),
                     janela<importacao::TImportaExcel>(dados, sgbd, QStringLiteral("Importar Planilha Excel")));
    janelas.registra(QStringLiteral("TFiltroPlano"),
                     janela<ledger::TFiltroPlano>(dados, sgbd, QStringLiteral("Listagem do Plano de Contas")));
    // "Listagem de Modulos do Sistema": the module catalogue's preview, read anew at each use.
    janelas.registraAcao(QStringLiteral("ListagemModulos"), [&dados](TPrincipal& principal) {
        // The catalogue is read anew at each use for the current company. The company code
        // defaults to 1 when the company row gives no CODIGO.
        fb::Attachment& fatura = dados.fatura();
        const int empresa = int(dados.empresa().inteiro(QStringLiteral("CODIGO")).value_or(1));
        report::previewReport(
            admin::moduleCatalogueListing(fatura, admin::quadroDaEmpresa(fatura, empresa, dados.usuarioEmUso())),
            &principal);
    });
}
