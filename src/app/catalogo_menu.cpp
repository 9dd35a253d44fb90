/*
 * Holds the main menu as one static table of items in menu order, built once by a function per top
 * menu that appends through a small builder, and answers lookups on it by position. A position is
 * a horizontal/vertical/sub triple where -1 marks an unused level: {h,-1,-1} is a top menu,
 * {h,v,-1} an item in it and {h,v,s} an item of the submenu at h/v. Every lookup scans the whole
 * table and returns pointers into it.
 */
#include "data/common/texto.h"
#include "app/catalogo_menu.h"

#include <algorithm>

namespace app {

// Levels below zero are left out and the rest joined with slashes: {2, 4, 1} gives "2/4/1", {3, 0,
// -1} gives "3/0".
QString PosicaoMenu::texto() const {
    QString t = QString::number(horizontal);
    if (vertical >= 0) t += u'/' + QString::number(vertical);
    if (sub >= 0) t += u'/' + QString::number(sub);
    return t;
}

// Items flagged sempre, groups and separators are never gated; every other kind needs a right,
// including actions such as Mapear Menu and the windowless Nada items.
bool ItemMenu::controladoPorDireito() const {
    if (sempre) return false;
    return abertura != Abertura::Grupo && abertura != Abertura::Separador;
}

// An explicit nomeAcesso wins, as for the IRACE item under Tabelas Speed; otherwise the caption
// goes through data::TiraAtalho.
QString ItemMenu::nomeModulo() const { return nomeAcesso.isEmpty() ? data::TiraAtalho(legenda) : nomeAcesso; }

// Digits are concatenated with no separator, so {2, 11, 3} gives "Opcao2113" and {0, 5, -1} gives
// "Opcao05".
QString ItemMenu::nomeObjeto() const {
    QString n = QStringLiteral("Opcao") + QString::number(posicao.horizontal);
    if (posicao.vertical >= 0) n += QString::number(posicao.vertical);
    if (posicao.sub >= 0) n += QString::number(posicao.sub);
    return n;
}

namespace {

using A = Abertura;

// Builds the table in menu order; each helper appends one item.
class Construtor {
public:
    // Insertion order is menu order, so each group must be added before its children.
    std::vector<ItemMenu> itens;

    void topo(int h, const QString& legenda) { add({h, -1, -1}, legenda, A::Grupo, {}); }
    // Returns a reference to the element just pushed so callers can set oculto, atalho, sempre or
    // tag on it; the reference is only good until the next push may reallocate the vector, so each
    // caller finishes with it before adding again.
    ItemMenu& add(PosicaoMenu p, const QString& legenda, Abertura abertura, const QString& janela) {
        ItemMenu i;
        i.posicao = p;
        i.legenda = legenda;
        i.abertura = abertura;
        i.janela = janela;
        itens.push_back(i);
        return itens.back();
    }
    ItemMenu& filha(int h, int v, const QString& legenda, const QString& janela) {
        return add({h, v, -1}, legenda, A::JanelaFilha, janela);
    }
    ItemMenu& modal(int h, int v, const QString& legenda, const QString& janela) {
        return add({h, v, -1}, legenda, A::JanelaModal, janela);
    }
    ItemMenu& grupo(int h, int v, const QString& legenda) { return add({h, v, -1}, legenda, A::Grupo, {}); }
    // Every separator gets caption "-" and tag 1.
    void separador(int h, int v) { add({h, v, -1}, QStringLiteral("-"), A::Separador, {}).tag = 1; }
    ItemMenu& sub(int h, int v, int s, const QString& legenda, Abertura abertura, const QString& janela) {
        return add({h, v, s}, legenda, abertura, janela);
    }
};

void cadastro(Construtor& c) {
    c.topo(0, QStringLiteral("Cadastro"));
    c.filha(0, 0, QStringLiteral("&Plano de Contas"), QStringLiteral("TPlanodeContas"));
    c.filha(0, 1, QStringLiteral("&Historicos"), QStringLiteral("TCad_Historico"));
    c.filha(0, 2, QStringLiteral("&Frases"), QStringLiteral("TCad_Frases"));
    c.filha(0, 3, QStringLiteral("Centro de Custos"), QStringLiteral("TCad_CentroCusto"));
    c.filha(0, 4, QStringLiteral("Planejamento Orçamentário"), QStringLiteral("TCad_DeptoCusto")).oculto = true;
    c.filha(0, 5, QStringLiteral("Lançamentos"), QStringLiteral("TLancamentos")).atalho = QStringLiteral("Ctrl+L");
    c.filha(0, 6, QStringLiteral("Tabela de Rateio"), QStringLiteral("TCad_Rateio"));
    c.filha(0, 7, QStringLiteral("&Usuários"), QStringLiteral("TCad_Usuario")).atalho = QStringLiteral("Ctrl+U");
    // The group at 0/8 is followed by its submenu items at 0/8/s; the one item there sets its own
    // rights name.
    c.grupo(0, 8, QStringLiteral("Tabelas Speed"));
    c.sub(0, 8, 0, QStringLiteral("Responsável pelo Cadastro"), A::JanelaFilha, QStringLiteral("TCad_IRACE")).nomeAcesso =
        QStringLiteral("IRACE");
    // Opens the apportionment table, like "Tabela de Rateio"; the classification window is
    // reached from "Contas de Imposto/Outros".
    c.filha(0, 9, QStringLiteral("Classificação de Contas"), QStringLiteral("TCad_Rateio"));
    auto& empenho = c.add({0, 10, -1}, QStringLiteral("Empenho"), A::Nada, {});
    empenho.oculto = true;
}

void integracao(Construtor& c) {
    c.topo(1, QStringLiteral("&Integração"));
    c.filha(1, 0, QStringLiteral("Importação Sistema &Financeiro"), QStringLiteral("TImportaNotasFinanceiro"));
    c.filha(1, 1, QStringLiteral("Importação Sistema de &Estoque"), QStringLiteral("TImportaNotasEstoque"));
    // A Nada item with no window: it takes the slot 1/2 but opens nothing.
    c.add({1, 2, -1}, QStringLiteral("Importação Sistema &Patrimônial"), A::Nada, {});
    c.filha(1, 3, QStringLiteral("Importação de Sistema de Fa&turamento"), QStringLiteral("TPreFatura"));
    c.filha(1, 4, QStringLiteral("Importação Sistema de RH"), QStringLiteral("TImportaNotasRH"));
    c.filha(1, 5, QStringLiteral("Orçamento"), QStringLiteral("TCad_DeptoCusto"));
    c.filha(1, 6, QStringLiteral("Importar Planilha Excel"), QStringLiteral("TImportaExcel"));
}

void relatorios(Construtor& c) {
    c.topo(2, QStringLiteral("&Relatórios"));
    c.modal(2, 0, QStringLiteral("Listagem de Lançamentos"), QStringLiteral("TFiltroLancamento"));
    c.modal(2, 1, QStringLiteral("Livro Diario"), QStringLiteral("TFiltroDiario"));
    c.modal(2, 2, QStringLiteral("Livro Razão"), QStringLiteral("TFiltroRazao"));
    c.separador(2, 3);
    c.grupo(2, 4, QStringLiteral("Relatórios Sinteticos"));
    // Caption and window pairs; the counter s numbers them 0, 1, 2 in array order, so moving an
    // entry changes its position, and positions are what the catalogue rows and thus users' rights
    // point at.
    const std::pair<const char16_t*, const char16_t*> sinteticos[] = {
        {u"Balancete Mensal", u"TFiltroBalancete"},
        {u"Balanço Patrimonial", u"TFiltroBalancete"},
        {u"Demostrativo de Resultado", u"TFiltroBalancete"},
        {u"&Relatório Distribuição do Rateio", u"TFiltroBalancete"},
        {u"Avaliação Vertical", u"TFiltroAnaliseVertical"},
        {u"Balancete Anual por Mês", u"TFiltroBalanceteAnual"},
        {u"Balancete 2 Periodos", u"TFiltroBalancete2"},
        {u"Demonistrativos das Variações Patrimoniais", u"TFiltroBalanceteVar"},
        {u"Balanço Patrimonial Comparado", u"TFiltroBalancete3"},
    };
    int s = 0;
    for (auto [legenda, janela] : sinteticos)
        c.sub(2, 4, s++, QString::fromUtf16(legenda), A::JanelaModal, QString::fromUtf16(janela));
    c.modal(2, 5, QStringLiteral("Termo de Abertura"), QStringLiteral("TFiltroTermo"));
    c.modal(2, 6, QStringLiteral("Termo de Encerramento"), QStringLiteral("TFiltroTermo"));
    c.grupo(2, 7, QStringLiteral("&Listagens Diversas")).tag = 1;
    c.sub(2, 7, 0, QStringLiteral("&Listagem de Historicos"), A::JanelaModal, QStringLiteral("TFiltroHistorico"));
    c.sub(2, 7, 1, QStringLiteral("Listagem do Plano de Contas"), A::JanelaModal, QStringLiteral("TFiltroPlano"));
    c.sub(2, 7, 2, QStringLiteral("Listagem de &Usuários"), A::JanelaModal, QStringLiteral("ListagemUsuarios"));
    c.sub(2, 7, 3, QStringLiteral("Listagem de Modulos do Sistema"), A::JanelaModal, QStringLiteral("ListagemModulos"));
    c.sub(2, 7, 4, QStringLiteral("Relatório de Controle de &Acesso"), A::JanelaModal, QStringLiteral("ListagemAcessos"));
    // The RelatoriosDinamicos kind marks the item under which arvoreMenu lists the saved reports.
    c.add({2, 8, -1}, QStringLiteral("&Relatório Dinâmico"), A::RelatoriosDinamicos, QStringLiteral("TFormSQL"));
    c.grupo(2, 9, QStringLiteral("Sped Contabil/Fiscal"));
    const std::pair<const char16_t*, const char16_t*> sped[] = {
        {u"Geração de Sped Contabil", u"TSpedContabil"}, {u"EFD-PIS/COFINS", u"TSpeedPisCofins"},
        {u"FCont", u"TSpedFCont"},                       {u"Geração de Sped Fiscal", u"TSpedFiscal"},
        {u"Geração de Sped ECF", u"TSpedECF"},
    };
    // Restarted so each submenu numbers its entries from 0.
    s = 0;
    for (auto [legenda, janela] : sped)
        c.sub(2, 9, s++, QString::fromUtf16(legenda), A::JanelaFilha, QString::fromUtf16(janela));
    c.filha(2, 10, QStringLiteral("Analise de Balanço"), QStringLiteral("TAnaliseBalanco"));
    c.grupo(2, 11, QStringLiteral("Relatórios Prestação de Contas"));
    const std::pair<const char16_t*, const char16_t*> prestacao[] = {
        {u"Demonstrativo Sintetico da Receita", u"TFiltroDSR"},
        {u"Demonstrativo Sintetico da Despesa", u"TFiltroDSD"},
        {u"Demostrativo Analitico da Receita", u"TFiltroDSR1"},
        {u"Demostrativo Analitico da Despesas", u"TFiltroDSD1"},
        {u"Reformulação da Receita Orçamentária", u"TFiltroDSR2"},
        {u"Reformulação da Despesa Orçamentária", u"TFiltroDSD2"},
        {u"Comparativo de Receita Orçada com Arrecada", u"TFiltroDSR3"},
        {u"Comparativo de Despesa Autoriazada com Realizada", u"TFiltroDSD3"},
        {u"Balanço Orçamentário", u"TFiltroBalOrcamento"},
        {u"Reformulação da Receita Orçamentária II", u"TFiltroDSR4"},
        {u"Reformulação da Despesas Orçamento II", u"TFiltroDSD4"},
        {u"Demonstrativo de cotas", u"TFiltroCotas"},
        {u"Proposta Orçamentária", u"TFiltroPropostaOrc"},
    };
    s = 0;
    for (auto [legenda, janela] : prestacao)
        c.sub(2, 11, s++, QString::fromUtf16(legenda), A::JanelaModal, QString::fromUtf16(janela));
}

void utilitarios(Construtor& c) {
    c.topo(3, QStringLiteral("&Utilitários"));
    // The bar toggle runs kAcaoBarraAtalho rather than opening a window, and sempre keeps it
    // enabled for every user.
    auto& barra = c.add({3, 0, -1}, QStringLiteral("&Exibir/Esconder Barra de Atalho"), A::Acao, kAcaoBarraAtalho);
    barra.sempre = true;
    barra.tag = 1;
    // Separators fill 3/1 to 3/4, so the next item is numbered 3/5.
    for (int v = 1; v <= 4; ++v) c.separador(3, v);
    c.filha(3, 5, QStringLiteral("Controle de Acesso"), QStringLiteral("TControleAcesso"));
    c.filha(3, 6, QStringLiteral("&Dados da Empresa"), QStringLiteral("TEmpresa"));
    // Without sempre this action stays gated by rights, unlike the bar toggle.
    c.add({3, 7, -1}, QStringLiteral("Mapear Menu"), A::Acao, kAcaoMapearMenu);
    c.filha(3, 8, QStringLiteral("&Fechamento de Exercicio"), QStringLiteral("TFechamentoEx"));
    c.filha(3, 9, QStringLiteral("Contas de Imposto/Outros"), QStringLiteral("TCad_Classe"));
    c.filha(3, 10, QStringLiteral("Corrigir Lançamentos Inconsistêntes"), QStringLiteral("TCad_Inconsistentes"));
    // Makes an item reachable without a right and tags it 1, as done for the four items below.
    auto sempre = [](ItemMenu& i) {
        i.sempre = true;
        i.tag = 1;
    };
    sempre(c.filha(3, 11, QStringLiteral("Chamada Técnica"), QStringLiteral("TCad_Agenda")));
    sempre(c.modal(3, 12, QStringLiteral("Correio Eletrônico Interno/Troca de Senha"), QStringLiteral("TMudarDados")));
    sempre(c.add({3, 13, -1}, QStringLiteral("Exportar Plano de Contas"), A::Acao, kAcaoExportarPlano));
    sempre(c.modal(3, 14, QStringLiteral("Exportar Lançamentos"), QStringLiteral("TFiltroExportaLancamento")));
}

void ajuda(Construtor& c) {
    c.topo(4, QStringLiteral("&Ajuda"));
    c.add({4, 0, -1}, QStringLiteral("&Ajuda"), A::Acao, kAcaoAjuda).sempre = true;
    c.add({4, 1, -1}, QStringLiteral("&Sobre..."), A::Acao, kAcaoSobre).sempre = true;
}

// The call order gives the top menus positions 0 to 4 in the table's order.
std::vector<ItemMenu> constroi() {
    Construtor c;
    cadastro(c);
    integracao(c);
    relatorios(c);
    utilitarios(c);
    ajuda(c);
    return std::move(c.itens);
}

}  // namespace

const std::vector<ItemMenu>& catalogoMenu() {
    // A function-local static built on the first call only, so pointers returned by the lookups
    // below stay valid for the rest of the program.
    static const std::vector<ItemMenu> itens = constroi();
    return itens;
}

// Exact match on all three levels, first hit wins; {2, 4, -1} finds the Relatórios Sinteticos
// group and {2, 4, 0} its first entry.
const ItemMenu* itemEm(const PosicaoMenu& posicao) {
    for (const ItemMenu& i : catalogoMenu())
        if (i.posicao == posicao) return &i;
    return nullptr;
}

std::vector<const ItemMenu*> filhosDe(const PosicaoMenu& pai) {
    std::vector<const ItemMenu*> filhos;
    for (const ItemMenu& i : catalogoMenu()) {
        const PosicaoMenu& p = i.posicao;
        // A top menu (vertical < 0) takes the direct items {h, v>=0, -1}; any other parent takes
        // the submenu items {h, v, s>=0}. So {2, -1, -1} yields 2/0 to 2/11 without their subs,
        // and {2, 4, -1} the nine sintético entries.
        const bool dentro = pai.vertical < 0 ? (p.horizontal == pai.horizontal && p.vertical >= 0 && p.sub < 0)
                                             : (p.horizontal == pai.horizontal && p.vertical == pai.vertical && p.sub >= 0);
        // A parent with a negative horizontal gets no children.
        if (dentro && pai.horizontal >= 0) filhos.push_back(&i);
    }
    return filhos;
}

// Items with a negative vertical, which are the five top menus in order 0 to 4.
std::vector<const ItemMenu*> itensDeTopo() {
    std::vector<const ItemMenu*> topo;
    for (const ItemMenu& i : catalogoMenu())
        if (i.posicao.vertical < 0) topo.push_back(&i);
    return topo;
}

}  // namespace app
