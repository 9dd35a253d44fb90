#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// What one search list shows and how typing searches it. The statement is made from fixed
// pieces of the descriptor and the typed text travels only as a bound parameter. Nothing
// here needs widgets: the search window and the tests both read it.
namespace ui::consulta {

struct ColunaConsulta {
    QString campo;            // column of the result (upper case)
    QString titulo;           // header text
    int largura = 0;          // characters; 0 = the header's width
    bool textoRico = false;   // a rich-text blob shown as plain text
};

// Which database the list lives in.
enum class BancoConsulta { Contabil, Fatura, Patrim };

// How the typed text selects the rows.
enum class ModoBusca {
    Nenhuma,          // the list does not follow typing
    Contabil,         // positions at UPPER(name) >= text; contains with "Busca Parcial" or a leading "%"
    Posiciona,        // positions at UPPER(name) >= UPPER(text)
    PosicionaBruto,   // positions at name >= UPPER(text) (the column compared as stored)
    Contem,           // UPPER(name) LIKE UPPER('%text%')
};

// What a click on a column title does to the order.
enum class OrdemPeloTitulo {
    Mantem,           // the list reopens in the same order
    Campo,            // ORDER BY the clicked column
    CampoAlternando,  // ORDER BY the clicked column, reversing the direction each time
};

struct DescritorConsulta {
    QString modo;             // the mode word ("Contas", "Resumido", "Usuário"...)
    QString titulo;           // window caption
    BancoConsulta banco = BancoConsulta::Contabil;
    QString selecao;          // after SELECT: "<columns> FROM <table> [joins]"
    int limite = 0;           // FIRST n (0: every row)
    QString condicaoInicial;  // the condition shown before anything is typed (fixed text)
    QString condicaoFixa;     // always added (AND); its values bound from valoresFixos
    QVariantMap valoresFixos;
    QString colunaBusca;      // the column the typed text is compared with
    ModoBusca busca = ModoBusca::Posiciona;
    QString ordem;            // the ORDER BY of the list
    OrdemPeloTitulo ordemPeloTitulo = OrdemPeloTitulo::Mantem;
    QList<ColunaConsulta> colunas;
    QString chave;            // the column whose value the caller reads back
    bool grupoContas = false;   // the " Grupo de Contas" radio group filters the list
    bool buscaParcial = false;  // offers the "Busca Parcial" check box
    bool mostraFuncao = false;  // a memo under the list shows the account's FUNCAO
    bool maiusculas = false;    // the search edit turns what is typed to upper case
    int colunaCopiada = 1;      // Up/Down in the search edit copy this column of the new row
    quint32 corLinhaImpar = 0;  // RGB of odd rows; 0: the company's grid colour
    int intervaloMs = 75;       // idle timer tick
    // After each search "&Ok" becomes the default button (Enter then chooses the row found);
    // typing makes it an ordinary button again.
    bool okPadraoAposBusca = false;
    QString rotuloBusca = QStringLiteral("Procurar por");
    QString rotuloFechar = QStringLiteral("&Fechar");
};

// TConsultaContabil's modes (accounting database).
DescritorConsulta modoContas();        // "Contas": result CONTAS (the account code)
DescritorConsulta modoResumido();      // "Resumido": result CODIGOCONTABIL
DescritorConsulta modoHistorico();     // "Historico": result HISTORICO
DescritorConsulta modoCentroCustoContabil();  // "CENTROCUSTO": result CENTROCUSTO
DescritorConsulta modoReferencial();   // "REFERENCIAL": result CODIGO

// TConsulta's modes.
DescritorConsulta modoUsuario();          // "Usuário" (main database): result CODIGO
DescritorConsulta modoUnidadeNegocio();   // "UnidadeNegocio" (main database): result CODIGO
DescritorConsulta modoMunicipio(const QString& uf);  // "LocalizarIBGEMun": result MUNCOD
DescritorConsulta modoCentroCusto();      // "CENTROCUSTO" (accounting database): result CENTROCUSTO
DescritorConsulta modoPatrim();           // "Patrim" (assets database): result PRODUTO
DescritorConsulta modoConvenio();         // "Convenio" (main database, CONVENIO): result CONVENIO

// TConsultaFrases (accounting database): result CODIGO; the phrase is FRASE.
DescritorConsulta modoFrases();

}  // namespace ui::consulta
