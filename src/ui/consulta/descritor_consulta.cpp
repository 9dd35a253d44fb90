/*
 * Builds the fixed descriptor of each search mode. The accounting modes start from conta() or are
 * filled in full, and the general modes start from geral(), which sets the labels and the odd-row
 * colour. Each mode then supplies its selection, initial condition, search column and kind, order,
 * columns and key. Names that enter SQL (selecao, colunaBusca, ordem, conditions) may carry table
 * prefixes. Column and key names are the result's unprefixed names, since the model and the caller
 * read rows by those.
 */
#include "ui/consulta/descritor_consulta.h"

namespace ui::consulta {

namespace {

// Shared by "Contas" and "Resumido", which differ only in the mode word, the key read back and,
// for Contas, the FUNCAO memo. Both offer the group radios and Busca Parcial.
DescritorConsulta conta(const QString& modo, const QString& chave) {
    DescritorConsulta d;
    d.modo = modo;
    d.titulo = QStringLiteral("Selecione um Conta Contábil");
    d.selecao = QStringLiteral("CODIGOCONTABIL, NOME, CONTAS FROM PLANOCONTAS");
    d.condicaoInicial = QStringLiteral("NOME >= 'A'");
    d.colunaBusca = QStringLiteral("NOME");
    d.busca = ModoBusca::Contabil;
    d.ordem = QStringLiteral("NOME");
    d.colunas = {{QStringLiteral("CODIGOCONTABIL"), QStringLiteral("Cod. Resumido"), 12},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição"), 60},
                 {QStringLiteral("CONTAS"), QStringLiteral("Cod. Contábil"), 16}};
    d.chave = chave;
    d.grupoContas = true;
    d.buscaParcial = true;
    return d;
}

}  // namespace

// The memo looks FUNCAO up by the row's CODIGOCONTABIL, which the shared selection always carries.
DescritorConsulta modoContas() {
    DescritorConsulta d = conta(QStringLiteral("Contas"), QStringLiteral("CONTAS"));
    d.mostraFuncao = true;
    return d;
}

DescritorConsulta modoResumido() { return conta(QStringLiteral("Resumido"), QStringLiteral("CODIGOCONTABIL")); }

DescritorConsulta modoHistorico() {
    // The text is a blob: it is compared and sorted through its first 200 characters (a blob
    // itself would sort by its internal id).
    const QString texto = QStringLiteral("CAST(SUBSTRING(NOME FROM 1 FOR 200) AS VARCHAR(200))");
    DescritorConsulta d;
    d.modo = QStringLiteral("Historico");
    d.titulo = QStringLiteral("Selecione um Historico Padronizado");
    d.selecao = QStringLiteral("HISTORICO, NOME AS TRADUCAO FROM HISTORICO");
    d.condicaoInicial = texto + QStringLiteral(" >= 'A'");
    d.colunaBusca = texto;
    // Nenhuma hides the search edit and sends no text, so the list always shows condicaoInicial
    // and colunaBusca never enters the statement.
    d.busca = ModoBusca::Nenhuma;
    d.ordem = texto;
    // TRADUCAO is the alias the selection gives NOME; its rich-text flag has the window show the
    // blob as plain text.
    d.colunas = {{QStringLiteral("HISTORICO"), QStringLiteral("Codigo"), 8},
                 {QStringLiteral("TRADUCAO"), QStringLiteral("Descrição"), 70, true}};
    d.chave = QStringLiteral("HISTORICO");
    return d;
}

// Same table and columns as the general cost-centre mode, but with accounting-style search and a
// Busca Parcial box instead of a contains search.
DescritorConsulta modoCentroCustoContabil() {
    DescritorConsulta d;
    d.modo = QStringLiteral("CENTROCUSTO");
    d.titulo = QStringLiteral("Selecione um Centro Custo");
    d.selecao = QStringLiteral("CENTROCUSTO, NOME FROM CENTROCUSTO");
    d.condicaoInicial = QStringLiteral("NOME >= 'A'");
    d.colunaBusca = QStringLiteral("NOME");
    d.busca = ModoBusca::Contabil;
    d.ordem = QStringLiteral("NOME");
    d.colunas = {{QStringLiteral("CENTROCUSTO"), QStringLiteral("C. Custo"), 8},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição Centro de Custo"), 50}};
    d.chave = QStringLiteral("CENTROCUSTO");
    d.buscaParcial = true;
    return d;
}

// The typed text searches DESCRICAO, yet the list is ordered by CODIGO. Positioning at a
// description therefore filters rows rather than scrolling to one spot.
DescritorConsulta modoReferencial() {
    DescritorConsulta d;
    d.modo = QStringLiteral("REFERENCIAL");
    d.titulo = QStringLiteral("Selecione uma Conta Referencial");
    d.selecao = QStringLiteral("CODIGO, DESCRICAO, TIPO, DATAINICIAL, DATAFINAL FROM PLANOREFERENCIA");
    d.condicaoInicial = QStringLiteral("DESCRICAO >= 'A'");
    d.colunaBusca = QStringLiteral("DESCRICAO");
    d.busca = ModoBusca::Contabil;
    d.ordem = QStringLiteral("CODIGO");
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 16},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Conta"), 60},
                 {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 4},
                 {QStringLiteral("DATAINICIAL"), QStringLiteral("Inicio"), 10},
                 {QStringLiteral("DATAFINAL"), QStringLiteral("Fim"), 10}};
    d.chave = QStringLiteral("CODIGO");
    d.buscaParcial = true;
    return d;
}

namespace {

// Leaves the database at its default (accounting) unless the mode sets banco.
DescritorConsulta geral(const QString& modo, const QString& titulo) {
    DescritorConsulta d;
    d.modo = modo;
    d.titulo = titulo;
    d.rotuloBusca = QStringLiteral("Procurar por:");
    d.rotuloFechar = QStringLiteral("&Cancela");
    d.corLinhaImpar = 0xDFE0E6;  // the general lists' own light grey
    return d;
}

}  // namespace

DescritorConsulta modoUsuario() {
    DescritorConsulta d = geral(QStringLiteral("Usuário"), QStringLiteral("Selecione um Usuários"));
    d.banco = BancoConsulta::Fatura;
    d.selecao = QStringLiteral("CODIGO, A_NOME FROM USUARIOS");
    d.condicaoInicial = QStringLiteral("A_NOME >= 'A'");
    d.colunaBusca = QStringLiteral("A_NOME");
    // PosicionaBruto compares A_NOME as stored against the upper-cased text, so a name stored in
    // lower case can fall outside the positioned range.
    d.busca = ModoBusca::PosicionaBruto;
    d.ordem = QStringLiteral("A_NOME");
    d.ordemPeloTitulo = OrdemPeloTitulo::Campo;
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 8},
                 {QStringLiteral("A_NOME"), QStringLiteral("Nome do Usuário"), 50}};
    d.chave = QStringLiteral("CODIGO");
    return d;
}

DescritorConsulta modoUnidadeNegocio() {
    DescritorConsulta d =
        geral(QStringLiteral("UnidadeNegocio"), QStringLiteral("Selecione uma Unidade de Negócio"));
    d.banco = BancoConsulta::Fatura;
    d.selecao = QStringLiteral("CODIGO, NOME FROM UNIDADENEGOCIO");
    d.condicaoInicial = QStringLiteral("NOME >= 'A'");
    // Rows with ATIVO null count as active; montaConsulta's parentheses keep the OR from mixing
    // with the text condition.
    d.condicaoFixa = QStringLiteral("(ATIVO = 'S' OR ATIVO IS NULL)");
    d.colunaBusca = QStringLiteral("NOME");
    d.busca = ModoBusca::Contem;
    d.ordem = QStringLiteral("NOME");
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 8},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade de Negócio"), 50}};
    d.chave = QStringLiteral("CODIGO");
    return d;
}

DescritorConsulta modoMunicipio(const QString& uf) {
    DescritorConsulta d = geral(QStringLiteral("LocalizarIBGEMun"), QStringLiteral("Selecione um Cod. do Municipio"));
    d.banco = BancoConsulta::Fatura;
    d.selecao = QStringLiteral("CADMUN.MUNCOD, CADMUN.MUNNOMEX, CADUF.UFSIGLA FROM CADMUN "
                               "INNER JOIN CADUF ON (CADMUN.UFCOD = CADUF.UFCOD)");
    // FIRST 18: only that many rows are loaded after each search, so positioning shows the next
    // few names rather than the whole state.
    d.limite = 18;
    d.condicaoInicial = QStringLiteral("CADMUN.MUNNOMEX >= 'A'");
    d.condicaoFixa = QStringLiteral("CADUF.UFSIGLA = CAST(:UF AS VARCHAR(20))");
    // The state is trimmed and cut to 20 characters to match the VARCHAR(20) cast it is bound
    // against; montaConsulta starts its parameters from these values.
    d.valoresFixos = {{QStringLiteral("UF"), uf.trimmed().left(20)}};
    d.colunaBusca = QStringLiteral("CADMUN.MUNNOMEX");
    d.busca = ModoBusca::Posiciona;
    d.ordem = QStringLiteral("CADMUN.MUNNOMEX");
    d.colunas = {{QStringLiteral("MUNCOD"), QStringLiteral("Código"), 8},
                 {QStringLiteral("MUNNOMEX"), QStringLiteral("Descrição"), 40},
                 {QStringLiteral("UFSIGLA"), QStringLiteral("UF"), 3}};
    d.chave = QStringLiteral("MUNCOD");
    // The edit upper-cases typing, and Posiciona upper-cases both sides of the comparison.
    d.maiusculas = true;
    return d;
}

DescritorConsulta modoCentroCusto() {
    DescritorConsulta d = geral(QStringLiteral("CENTROCUSTO"), QStringLiteral("Selecione um Centro Custo"));
    // banco stays at geral's default, the accounting database.
    d.selecao = QStringLiteral("CENTROCUSTO, NOME FROM CENTROCUSTO");
    d.condicaoInicial = QStringLiteral("NOME >= 'A'");
    d.colunaBusca = QStringLiteral("NOME");
    d.busca = ModoBusca::Contem;
    d.ordem = QStringLiteral("NOME");
    d.colunas = {{QStringLiteral("CENTROCUSTO"), QStringLiteral("C. Custo"), 8},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição Centro de Custo"), 50}};
    d.chave = QStringLiteral("CENTROCUSTO");
    return d;
}

DescritorConsulta modoPatrim() {
    DescritorConsulta d = geral(QStringLiteral("Patrim"), QStringLiteral("Selecione um Equipamento"));
    d.banco = BancoConsulta::Patrim;
    // LEFT JOIN keeps assets without a sector; their Setor column is then empty.
    d.selecao = QStringLiteral("PATRIMONIO.PRODUTO, PATRIMONIO.NOME, SETOR.DESCRICAO FROM PATRIMONIO "
                               "LEFT JOIN SETOR ON SETOR.SETOR = PATRIMONIO.SETOR");
    d.condicaoInicial = QStringLiteral("PATRIMONIO.NOME >= 'A'");
    d.colunaBusca = QStringLiteral("PATRIMONIO.NOME");
    d.busca = ModoBusca::PosicionaBruto;
    d.ordem = QStringLiteral("PATRIMONIO.NOME");
    d.colunas = {{QStringLiteral("PRODUTO"), QStringLiteral("Codigo"), 8},
                 {QStringLiteral("NOME"), QStringLiteral("Equipamento"), 50},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Setor"), 20}};
    d.chave = QStringLiteral("PRODUTO");
    return d;
}

DescritorConsulta modoConvenio() {
    // The clinical suite's agreements, kept in the main database beside the billing data.
    DescritorConsulta d = geral(QStringLiteral("Convenio"), QStringLiteral("Convênio"));
    d.banco = BancoConsulta::Fatura;
    d.selecao = QStringLiteral("A_NOME, CONVENIO FROM CONVENIO");
    // An always-true condition, so every agreement lists before anything is typed.
    d.condicaoInicial = QStringLiteral("1 = 1");
    d.colunaBusca = QStringLiteral("A_NOME");
    d.busca = ModoBusca::Contem;
    d.ordem = QStringLiteral("A_NOME");
    d.colunas = {{QStringLiteral("A_NOME"), QStringLiteral("Convênio"), 50},
                 {QStringLiteral("CONVENIO"), QStringLiteral("Codigo"), 10}};
    d.chave = QStringLiteral("CONVENIO");
    return d;
}

DescritorConsulta modoFrases() {
    DescritorConsulta d = geral(QStringLiteral("Frases"), QStringLiteral("Listagem de Frases"));
    d.selecao = QStringLiteral("CODIGO, FRASE FROM FRASESCONTABIL");
    // Text comparison of CODIGO: codes sorting from "0" onward list before anything is typed.
    d.condicaoInicial = QStringLiteral("CODIGO >= '0'");
    d.colunaBusca = QStringLiteral("CODIGO");
    d.busca = ModoBusca::PosicionaBruto;
    d.ordem = QStringLiteral("CODIGO");
    d.ordemPeloTitulo = OrdemPeloTitulo::CampoAlternando;
    d.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 8},
                 {QStringLiteral("FRASE"), QStringLiteral("Frase"), 70}};
    d.chave = QStringLiteral("CODIGO");
    // A 100 ms tick makes the idle search wait about 1.1 s after the last key, against about 0.8 s
    // at the default 75 ms.
    d.intervaloMs = 100;
    d.okPadraoAposBusca = true;
    // Up/Down copy the code column into the edit; moveLinha keeps a text starting with "%" in this
    // case.
    d.colunaCopiada = 0;
    // Set after geral() so it overrides geral's label.
    d.rotuloBusca = QStringLiteral("Buscar por Nome...");
    return d;
}

}  // namespace ui::consulta
