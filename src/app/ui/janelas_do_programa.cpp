/*
 * Fills the window registry with a factory for each program window, keyed by class name, plus the
 * menu actions that open no window. Most entries come from janela<>: its create step builds the
 * window on a context that carries the rights of a fixed module caption, and its prepare step
 * reapplies the rights of the item actually chosen. Entries that need the finance, images, assets
 * or postal-code databases, or the workstation's address and version, are written out by hand.
 * razao, plano and controle wrap a janela<> create step, and comDocumentos, run last, re-registers
 * four entries. Every lambda holds dados and sgbd by reference, so both must outlive the registry.
 */
#include "app/ui/janelas_do_programa.h"

#include <QPushButton>

#include "admin/module_catalogue_listing.h"
#include "agenda/ui/cad_agenda.h"
#include "admin/quadro_da_empresa.h"
#include "admin/busca_cep.h"
#include "admin/ui/cad_usuario.h"
#include "admin/ui/controle_acesso.h"
#include "admin/ui/empresa.h"
#include "admin/ui/mudar_dados.h"
#include "app/catalogo_menu.h"
#include "app/ip_estacao.h"
#include "app/ui/janela_indisponivel.h"
#include "app/ui/registro_janelas.h"
#include "app/ui/tprincipal.h"
#include "contabil_version.h"
#include "costs/ui/cad_centro_custo.h"
#include "costs/ui/cad_rateio.h"
#include "budget/ui/cad_depto_custo.h"
#include "data/common/texto.h"
#include "data/messages/message_service.h"
#include "data/session/verifica_acesso.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "exports/ui/filtro_exporta_lancamento.h"
#include "sped/ui/sped_contabil.h"
#include "sqlreports/ui/form_sql.h"
#include "imports/ui/importa_excel.h"
#include "imports/ui/importa_notas_financeiro.h"
#include "ledger/ui/cad_classe.h"
#include "ledger/ui/cad_frases.h"
#include "ledger/ui/cad_historico.h"
#include "ledger/ui/cad_inconsistentes.h"
#include "ledger/ui/cad_irace.h"
#include "ledger/ui/fechamento_ex.h"
#include "ledger/ui/filtro_historico.h"
#include "ledger/ui/filtro_plano.h"
#include "ledger/ui/lancamentos.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"
#include "ledger/ui/plano_de_contas.h"
#include "messaging/ui/mostra_mensagem_carta.h"
#include "messaging/ui/sms.h"
#include "report_engine/ui/report_preview.h"
#include "reports/regras_balancete.h"
#include "reports/ui/analise_balanco.h"
#include "reports/ui/filtro_analise_vertical.h"
#include "reports/ui/filtro_balancete.h"
#include "reports/ui/filtro_balancete_anual.h"
#include "reports/ui/filtro_balancete_dois_periodos.h"
#include "reports/ui/filtro_diario.h"
#include "reports/ui/filtro_lancamento.h"
#include "reports/ui/filtro_prestacao_contas.h"
#include "reports/ui/filtro_razao.h"
#include "reports/ui/filtro_termo.h"
#include "ui/contexto_janela.h"

namespace app {

namespace {

// The rights inside a module: the administrator's are total; anyone else's come from the
// rights row the menu's check has just confirmed.
data::DireitoAcesso direitosDoModulo(data::Dados& dados, const app::ItemMenu& item) {
    // The rights key is derived from the item's module name. The administrator gets a full row
    // built for that key, and the stored rows are never consulted.
    const QString chave = data::ChavePrograma(item.nomeModulo());
    if (dados.administrador()) return data::DireitoAcesso::total(dados.usuarioEmUso(), chave);
    // localizaAcesso gives a pointer to a stored row or null. The row is returned by value, so the
    // window holds its own copy.
    const data::DireitoAcesso* d = dados.localizaAcesso(chave);
    // With no row for the key, the result is a row naming the user and the key, with every other
    // field zero or empty.
    return d ? *d : data::DireitoAcesso{0, dados.usuarioEmUso(), chave, {}, {}, {}, {}, {}};
}

ui::ContextoJanela contextoDoModulo(data::Dados& dados, data::TSGBD& sgbd, const QString& modulo) {
    // Only the caption is set, so the rights depend solely on the module caption given at
    // registration, such as "&Historicos".
    app::ItemMenu item;
    item.legenda = modulo;
    return ui::ContextoJanela::doPrograma(dados, sgbd, direitosDoModulo(dados, item));
}

// A window that serves several menu items is created once; each showing takes the rights
// row of the item that shows it ("Termo de Encerramento" its own, not "Termo de Abertura"'s).
template <typename Janela>
void aplicaDireitosDoItem(data::Dados& dados, QWidget* w, const app::ItemMenu& item) {
    // This is a compile-time test. A window class that declares defineDireitos(DireitoAcesso)
    // receives the chosen item's rights at each showing. For any other class the statement is
    // discarded and the prepare step does nothing.
    if constexpr (requires(Janela* j, const data::DireitoAcesso& d) { j->defineDireitos(d); })
        static_cast<Janela*>(w)->defineDireitos(direitosDoModulo(dados, item));
}

// The pair is {create, prepare}. Create builds the window under the registration's caption, and
// prepare runs with the item that is showing it. modulo is captured by copy, while dados and sgbd
// are captured by reference.
template <typename Janela>
RegistroJanelas::Janela janela(data::Dados& dados, data::TSGBD& sgbd, const QString& modulo) {
    return {[&dados, &sgbd, modulo](QWidget* pai) -> QWidget* {
                return new Janela(contextoDoModulo(dados, sgbd, modulo), pai);
            },
            [&dados](QWidget* w, const app::ItemMenu& item) { aplicaDireitosDoItem<Janela>(dados, w, item); }};
}

// The finance database where the installation has one. Without it the windows that only show
// its data open all the same, and a deleted posting has no finance links to release.
fb::Attachment* financeiroSeHouver(data::TSGBD& sgbd) {
    // Any std::exception raised by Financeiro becomes null, so each window handed this pointer
    // must accept null.
    try {
        return &sgbd.Financeiro();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A window whose caption the menu item sets (the caption chooses what the window produces).
template <typename Janela>
RegistroJanelas::Janela janelaComLegenda(data::Dados& dados, data::TSGBD& sgbd, const QString& modulo,
                                         std::function<std::optional<QString>(const QString&)> legenda) {
    // Keeps the plain entry's create step and replaces only prepare, which still applies the
    // item's rights first.
    RegistroJanelas::Janela j = janela<Janela>(dados, sgbd, modulo);
    j.prepara = [&dados, legenda = std::move(legenda)](QWidget* w, const app::ItemMenu& item) {
        aplicaDireitosDoItem<Janela>(dados, w, item);
        // When the function returns nullopt, the title set at creation is kept. Otherwise the
        // title follows whichever item showed the window last.
        if (auto titulo = legenda(item.legenda)) w->setWindowTitle(*titulo);
    };
    return j;
}

}  // namespace

void registraJanelasDoPrograma(RegistroJanelas& janelas, data::Dados& dados, data::TSGBD& sgbd) {
    // The class name is the registry key. The caption string decides which rights row the window
    // is created under.
    janelas.registra(QStringLiteral("TCad_Historico"), janela<ledger::TCad_Historico>(dados, sgbd, QStringLiteral("&Historicos")));
    janelas.registra(QStringLiteral("TFiltroHistorico"),
                     janela<ledger::TFiltroHistorico>(dados, sgbd, QStringLiteral("&Listagem de Historicos")));
    janelas.registra(QStringLiteral("TCad_Frases"), janela<ledger::TCad_Frases>(dados, sgbd, QStringLiteral("&Frases")));
    janelas.registra(QStringLiteral("TCad_Classe"),
                     janela<ledger::TCad_Classe>(dados, sgbd, QStringLiteral("Contas de Imposto/Outros")));
    janelas.registra(QStringLiteral("TCad_IRACE"), janela<ledger::TCad_IRACE>(dados, sgbd, QStringLiteral("IRACE")));
    janelas.registra(QStringLiteral("TFechamentoEx"),
                     janela<ledger::TFechamentoEx>(dados, sgbd, QStringLiteral("&Fechamento de Exercicio")));
    // Written out by hand because the window also takes the finance database, which may be null.
    // No prepare step is given, so the rights of the creation caption stay in force.
    janelas.registra(QStringLiteral("TCad_CentroCusto"), {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                                                              auto c = contextoDoModulo(dados, sgbd, QStringLiteral("Centro de Custos"));
                                                              return new costs::TCad_CentroCusto(c, financeiroSeHouver(sgbd), pai);
                                                          },
                                                          {}});
    // Apportionment and budget.
    janelas.registra(QStringLiteral("TCad_Rateio"), janela<costs::TCad_Rateio>(dados, sgbd, QStringLiteral("Tabela de Rateio")));
    // One entry per budget member. Every member builds the same filter class, told apart by tipo,
    // under the rights of the member's own menu item. tipo and item are captured by copy, so each
    // entry keeps its own pair.
    for (const reports::MembroOrcamento& m : reports::membrosOrcamento())
        janelas.registra(m.classeFiltro,
                         {[&dados, &sgbd, tipo = m.tipo, item = m.itemDoMenu](QWidget* pai) -> QWidget* {
                              return new reports::TFiltroDemonstrativoOrcamento(contextoDoModulo(dados, sgbd, item), tipo, pai);
                          },
                          [&dados](QWidget* w, const app::ItemMenu& item) {
                              aplicaDireitosDoItem<reports::TFiltroDemonstrativoOrcamento>(dados, w, item);
                          }});
    janelas.registra(QStringLiteral("TCad_DeptoCusto"), {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                                                             auto c = contextoDoModulo(dados, sgbd, QStringLiteral("Planejamento Orçamentário"));
                                                             budget::AutorOrcamento estacao;
                                                             // The workstation address and the version text
                                                             // "Contabil-" plus CONTABIL_VERSION are passed to
                                                             // the budget window as its author.
                                                             estacao.ip = app::ipDaEstacao(&dados.config());
                                                             estacao.versao = QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION);
                                                             return new budget::TCad_DeptoCusto(c, financeiroSeHouver(sgbd), estacao, pai);
                                                         },
                                                         {}});
    janelas.registra(QStringLiteral("TFiltroPropostaOrc"),
                     janela<reports::TFiltroPropostaOrc>(dados, sgbd, QStringLiteral("Proposta Orçamentária")));
    janelas.registra(QStringLiteral("TFiltroCotas"),
                     janela<reports::TFiltroCotas>(dados, sgbd, QStringLiteral("Demonstrativo de cotas")));
    janelas.registra(QStringLiteral("TEmpresa"), {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                                                      auto c = contextoDoModulo(dados, sgbd, QStringLiteral("&Dados da Empresa"));
                                                      admin::QuemSemeia estacao;
                                                      // The company window receives the same
                                                      // address-and-version pair, together with the
                                                      // optional finance database.
                                                      estacao.ip = app::ipDaEstacao(&dados.config());
                                                      estacao.versao = QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION);
                                                      return new admin::TEmpresa(c, estacao, financeiroSeHouver(sgbd), pai);
                                                  },
                                                  {}});
    janelas.registra(QStringLiteral("TFiltroDiario"), janela<reports::TFiltroDiario>(dados, sgbd, QStringLiteral("Livro Diario")));
    RegistroJanelas::Janela razao = janela<reports::TFiltroRazao>(dados, sgbd, QStringLiteral("Livro Razão"));
    // The previous create step is captured by copy and runs first. The window then receives an
    // accessor rather than a pointer, so the finance database is looked up each time the window
    // asks for it and comes back null when it is absent.
    razao.cria = [cria = razao.cria, &sgbd](QWidget* pai) -> QWidget* {
        auto* j = static_cast<reports::TFiltroRazao*>(cria(pai));
        j->defineFinanceiro([&sgbd] { return financeiroSeHouver(sgbd); });
        return j;
    };
    janelas.registra(QStringLiteral("TFiltroRazao"), razao);
    // legendaDoFiltroBalancete picks the window title from the caption of the item that opens it.
    janelas.registra(QStringLiteral("TFiltroBalancete"),
                     janelaComLegenda<reports::TFiltroBalancete>(dados, sgbd, QStringLiteral("Balancete Mensal"),
                                                                reports::legendaDoFiltroBalancete));
    janelas.registra(QStringLiteral("TAnaliseBalanco"),
                     janela<reports::TAnaliseBalanco>(dados, sgbd, QStringLiteral("Analise de Balanço")));
    janelas.registra(QStringLiteral("TFiltroAnaliseVertical"),
                     janela<reports::TFiltroAnaliseVertical>(dados, sgbd, QStringLiteral("Avaliação Vertical")));
    janelas.registra(QStringLiteral("TFiltroBalancete2"),
                     janela<reports::TFiltroBalancete2>(dados, sgbd, QStringLiteral("Balancete 2 Periodos")));
    janelas.registra(QStringLiteral("TFiltroBalancete3"),
                     janela<reports::TFiltroBalancete3>(dados, sgbd, QStringLiteral("Balanço Patrimonial Comparado")));
    janelas.registra(QStringLiteral("TFiltroBalanceteAnual"),
                     janela<reports::TFiltroBalanceteAnual>(dados, sgbd, QStringLiteral("Balancete Anual por Mês")));
    janelas.registra(QStringLiteral("TFiltroBalanceteVar"),
                     janela<reports::TFiltroBalanceteVar>(dados, sgbd,
                                                          QStringLiteral("Demonistrativos das Variações Patrimoniais")));
    janelas.registra(QStringLiteral("TFiltroTermo"),
                     janelaComLegenda<reports::TFiltroTermo>(dados, sgbd, QStringLiteral("Termo de Abertura"),
                                                            [](const QString& item) -> std::optional<QString> {
                                                                // A value is always returned here, so the title is
                                                                // always the item caption after TiraAtalho, and the
                                                                // opening and closing terms share one window.
                                                                return data::TiraAtalho(item);
                                                            }));
    janelas.registra(QStringLiteral("TFiltroLancamento"),
                     janela<reports::TFiltroLancamento>(dados, sgbd, QStringLiteral("Listagem de Lançamentos")));
    RegistroJanelas::Janela plano = janela<ledger::TPlanodeContas>(dados, sgbd, QStringLiteral("&Plano de Contas"));
    plano.cria = [cria = plano.cria, &sgbd](QWidget* pai) -> QWidget* {
        auto* j = static_cast<ledger::TPlanodeContas*>(cria(pai));
        // This accessor calls Financeiro without a guard. Whatever Financeiro raises therefore
        // reaches the chart window instead of becoming null.
        j->defineFinanceiro([&sgbd] { return &sgbd.Financeiro(); });
        return j;
    };
    janelas.registra(QStringLiteral("TPlanodeContas"), plano);
    janelas.registra(QStringLiteral("TLancamentos"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          auto* j = new ledger::TLancamentos(contextoDoModulo(dados, sgbd, QStringLiteral("Lançamentos")),
                                                             financeiroSeHouver(sgbd), pai);
                          // The posting window's entry page receives the workstation address and
                          // program version right after construction.
                          j->entrada()->defineEstacao(app::ipDaEstacao(&dados.config()),
                                                      QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION));
                          return j;
                      },
                      {}});
    janelas.registra(QStringLiteral("TImportaExcel"),
                     janela<imports::TImportaExcel>(dados, sgbd, QStringLiteral("Importar Planilha Excel")));
    janelas.registra(QStringLiteral("TImportaNotasFinanceiro"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          auto c = contextoDoModulo(dados, sgbd, QStringLiteral("Importação Sistema &Financeiro"));
                          // The import window receives the finance database, or null when the
                          // installation has none.
                          return new imports::TImportaNotasFinanceiro(c, financeiroSeHouver(sgbd), pai);
                      },
                      {}});
    janelas.registra(QStringLiteral("TFiltroPlano"),
                     janela<ledger::TFiltroPlano>(dados, sgbd, QStringLiteral("Listagem do Plano de Contas")));
    janelas.registra(QStringLiteral("TCad_Inconsistentes"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          // The correction window receives the optional finance database as well.
                          return new ledger::TCad_Inconsistentes(
                              contextoDoModulo(dados, sgbd, QStringLiteral("Corrigir Lançamentos Inconsistêntes")),
                              financeiroSeHouver(sgbd), pai);
                      },
                      {}});
    // Users and rights.
    RegistroJanelas::Janela controle = janela<admin::TControleAcesso>(dados, sgbd, QStringLiteral("Controle de Acesso"));
    controle.cria = [cria = controle.cria](QWidget* pai) -> QWidget* {
        auto* j = static_cast<admin::TControleAcesso*>(cria(pai));
        // Every new access-control window receives a menu tree built from the catalogue with
        // admin::NoMenu nodes.
        j->defineMenu(app::arvoreMenu<admin::NoMenu>());
        return j;
    };
    janelas.registra(QStringLiteral("TControleAcesso"), controle);
    janelas.registra(QStringLiteral("TCad_Usuario"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          auto* j = new admin::TCad_Usuario(contextoDoModulo(dados, sgbd, QStringLiteral("&Usuários")),
                                                            app::ipDaEstacao(&dados.config()),
                                                            QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION), pai);
                          // The local postal-code database, or the main one when the installation has none.
                          QObject::connect(j->botao(QStringLiteral("Pesquisar CEP na Internet")), &QPushButton::clicked, j,
                                           [j, &dados, &sgbd] {
                                               // The database is chosen at each click, so the
                                               // choice follows the connections that sgbd reports
                                               // at that moment.
                                               fb::Attachment* cep = sgbd.presente(QStringLiteral("CEP"))
                                                                         ? &sgbd.conexao(QStringLiteral("CEP"))
                                                                         : &sgbd.Fatura();
                                               // The service address and HTTP settings are read
                                               // from the configuration at each click, not at
                                               // creation.
                                               j->pesquisaCep(cep, admin::enderecoServicoCep(dados.config()),
                                                              messaging::ConfiguracaoHttp::deConfig(dados.config()));
                                           });
                          return j;
                      },
                      {}});
    janelas.registra(QStringLiteral("TMostraMensagemCarta"),
                     janela<messaging::TMostraMensagemCarta>(dados, sgbd, QStringLiteral("Mostra Mensagens Recebidas")));
    janelas.registra(QStringLiteral("TSMS"), janela<messaging::TSMS>(dados, sgbd, QStringLiteral("Enviar Mensagens SMS")));
    janelas.registra(QStringLiteral("TMudarDados"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          return new admin::TMudarDados(
                              contextoDoModulo(dados, sgbd, QStringLiteral("Correio Eletrônico Interno/Troca de Senha")),
                              app::ipDaEstacao(&dados.config()), QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION),
                              pai);
                      },
                      {}});
    // The maintenance agenda, on the assets database; a workstation without it says so.
    janelas.registra(QStringLiteral("TCad_Agenda"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          auto c = contextoDoModulo(dados, sgbd, QStringLiteral("Chamada Técnica"));
                          fb::Attachment* patrim = nullptr;
                          try {
                              // Patrim throws when the assets database cannot be reached. The
                              // error goes to the context's message service, and the unavailable
                              // window is returned in its place so the caller still gets a window.
                              patrim = &sgbd.Patrim();
                          } catch (const std::exception& e) {
                              c.mensagens.show(data::MessageService::Kind::Error, QString::fromUtf8(e.what()));
                              return new app::JanelaIndisponivel(QStringLiteral("Agenda de Manutenção"), pai);
                          }
                          return new agenda::TCad_Agenda(c, *patrim, pai);
                      },
                      {}});
    janelas.registra(QStringLiteral("TSpedContabil"),
                     janela<sped::TSpedContabil>(dados, sgbd, QStringLiteral("Geração de Sped Contabil")));
    janelas.registra(QStringLiteral("TFiltroExportaLancamento"),
                     janela<exports::TFiltroExportaLancamento>(dados, sgbd, QStringLiteral("Exportar Lançamentos")));
    // "Exportar Plano de Contas": the chart to PLANO.TXT in the user's chart export folder.
    janelas.registraAcao(app::kAcaoExportarPlano, [&dados, &sgbd](TPrincipal&) {
        // The context, and with it the rights row, is built anew at every run of the action.
        const ui::ContextoJanela c = contextoDoModulo(dados, sgbd, QStringLiteral("Exportar Plano de Contas"));
        // The export runs inside c.protegido with the chart folder from the session's folders.
        c.protegido([&] { exports::exportarPlanoDeContas(c, exports::pastasDaSessao(c).plano); });
    });
    // The saved SQL reports: the builder under the rights of "&Relatório Dinâmico", its reports
    // run on the read-only connection; a menu item with a report's name prints it at once.
    janelas.registra(QStringLiteral("TFormSQL"),
                     {[&dados, &sgbd](QWidget* pai) -> QWidget* {
                          // The read-only user's connection only where the configuration names one
                          // for a server; otherwise the session's accounting connection.
                          const data::ConexaoConfigurada* c = sgbd.configuracao().conexao(QStringLiteral("Contabil"));
                          // Read-only requires all three: a read-only user name, a configured
                          // "Contabil" connection, and a location that localEmServidor accepts.
                          // Failing any one, the window uses dados.contabil().
                          const bool leitura = !sgbd.configuracao().usuarioLeitura.isEmpty() && c &&
                                               data::localEmServidor(c->local);
                          return new sqlreports::TFormSQL(
                              contextoDoModulo(dados, sgbd, sqlreports::kModuloRelatorioDinamico),
                              leitura ? sgbd.ContabilLeitura() : dados.contabil(), pai);
                      },
                      {}});
    janelas.registraRelatorioDinamico([](TPrincipal& principal, const QString& relatorio) {
        // The report opens under the item at the fixed position {2, 8, -1}, so AbrirForm gates and
        // prepares the window as that item. When no item sits there, nothing opens.
        const app::ItemMenu* item = app::itemEm({2, 8, -1});
        if (!item) return;
        QWidget* w = principal.AbrirForm(QStringLiteral("TFormSQL"), *item);
        auto* janela = qobject_cast<sqlreports::TFormSQL*>(w);
        // AbrirForm may return the SQL window itself or a widget that contains it. When it returns
        // null, nothing is printed.
        if (!janela && w) janela = w->findChild<sqlreports::TFormSQL*>();
        // An empty report name only opens the builder without printing.
        if (janela && !relatorio.isEmpty()) janela->imprimeRelatorio(relatorio);
    });
    // "Listagem de Modulos do Sistema": the module catalogue's preview, read anew at each use.
    janelas.registraAcao(QStringLiteral("ListagemModulos"), [&dados](TPrincipal& principal) {
        app::ItemMenu item;
        item.legenda = QStringLiteral("Listagem de Modulos do Sistema");
        // The rights are read at every use, and the preview receives only whether printing is
        // allowed.
        const bool podeImprimir = direitosDoModulo(dados, item).podeImprimir();
        fb::Attachment& fatura = dados.fatura();
        report_engine::previewReport(
            admin::moduleCatalogueListing(fatura, admin::quadroDaSessao(dados)),
            podeImprimir, &principal);
    });

    // The document image bank in the windows that host it: the images database is attached when
    // a document page first needs it.
    auto imagens = [&sgbd]() -> fb::Attachment* {
        // Nothing is cached here, so after a failure that yields null, a later call tries Imagens
        // again.
        try {
            return &sgbd.Imagens();
        } catch (const std::exception&) {
            return nullptr;
        }
    };
    auto comDocumentos = [&janelas](const QString& classe, std::function<void(QWidget*)> liga) {
        const RegistroJanelas::Janela* j = janelas.janela(classe);
        // A class not yet registered is skipped silently, so these calls must come after the
        // registrations above.
        if (!j) return;
        RegistroJanelas::Janela nova = *j;
        // The old create step is captured by copy, so re-registering under the same class cannot
        // make the wrapper call itself. The hook runs on every newly built window.
        nova.cria = [cria = j->cria, liga](QWidget* pai) -> QWidget* {
            QWidget* w = cria(pai);
            liga(w);
            return w;
        };
        janelas.registra(classe, nova);
    };
    // Each static_cast relies on that entry's create step building exactly the named class, as the
    // entries above do.
    comDocumentos(QStringLiteral("TLancamentos"), [imagens](QWidget* w) { static_cast<ledger::TLancamentos*>(w)->defineImagens(imagens); });
    comDocumentos(QStringLiteral("TEmpresa"), [imagens](QWidget* w) { static_cast<admin::TEmpresa*>(w)->adicionaDocumentos(imagens); });
    comDocumentos(QStringLiteral("TCad_Usuario"),
                  [imagens](QWidget* w) { static_cast<admin::TCad_Usuario*>(w)->adicionaDocumentos(imagens); });
    comDocumentos(QStringLiteral("TImportaNotasFinanceiro"),
                  [imagens](QWidget* w) { static_cast<imports::TImportaNotasFinanceiro*>(w)->adicionaDocumentos(imagens); });
}

}  // namespace app
