#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "admin/semeador_parametros.h"
#include "data/session/registro.h"

namespace fb { class Attachment; }

// The module parameters as the "Parâmetros" tab shows and edits them (EMPRESACONFIG rows of
// one system): the group tree, the search by name or description, the title-click order, and
// the row writes, which need the window's edit right and carry the audit stamps.
namespace admin {

inline const QString kGrupoTodos = QStringLiteral("Todos");

enum class TipoBusca { Parametro, Descricao };

struct FiltroParametros {
    QString sistema = QStringLiteral("CONTABIL");
    QString grupo;  // "" = every group ("Todos")
    TipoBusca tipo = TipoBusca::Parametro;
    QString busca;  // a non-empty search replaces the group filter
    QString ordem = QStringLiteral("PARAMETRO");  // a column of the grid
    bool ascendente = true;
};

// The grid's columns, the only ones a title click may order by.
const QStringList& colunasDaGradeParametros();

std::vector<data::Registro> listaParametros(fb::Attachment& fatura, const FiltroParametros& filtro);
// The tree: "Todos", then the system's groups in name order.
QStringList arvoreDeGrupos(fb::Attachment& fatura, const QString& sistema);

// A row typed in the grid: PARAMETRO (required), DESCRICAO, VALOR, GRUPO, TEXTO. Every write
// commits at once and returns the stored row; without the edit right it throws RegraViolada
// with kSemDireitoEditar (changes and additions) or kSemDireitoExcluir.
data::Registro incluiParametro(fb::Attachment& fatura, const QString& sistema, data::Registro linha,
                                 const QuemSemeia& quem);
data::Registro alteraParametro(fb::Attachment& fatura, qint64 indice, data::Registro alteracoes,
                                 const QuemSemeia& quem);
void excluiParametro(fb::Attachment& fatura, qint64 indice, const QuemSemeia& quem);

// The search box: each change of the text restarts the count; a 75 ms timer ticks. After
// more than 10 ticks without typing a non-empty text filters the list; an empty text shows
// the whole list at the next tick. Either way the timer then stops.
class BuscaAtrasada {
public:
    enum class Acao { Esperar, Filtrar, MostrarTodos };
    static constexpr int kIntervaloMs = 75;

    void textoMudou() { contador_ = 0; ativa_ = true; }
    bool ativa() const { return ativa_; }
    Acao tique(const QString& texto);

private:
    int contador_ = 0;
    bool ativa_ = false;
};

}  // namespace admin
