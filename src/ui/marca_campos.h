#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractItemView;
class QWidget;
namespace fb { class Attachment; }

// The marks that tell which column of which table a data input shows, read by the field
// information (Ctrl+Alt+I). A window marks its inputs once they are built; the marks are
// dynamic properties, so any widget (line edit, memo, list, check box, grid) can carry them.
namespace ui::campos {

// Property names of an input's mark.
inline constexpr const char* kCampo = "campo";
inline constexpr const char* kTabela = "tabela";
inline constexpr const char* kObrigatorio = "obrigatorio";
inline constexpr const char* kCampoChave = "campoChave";    // lookup lists: the key column...
inline constexpr const char* kTabelaLista = "tabelaLista";  // ...and the table it lists

// What the mark of the focused input says.
struct Campo {
    QString campo;
    QString tabela;
    bool obrigatorio = false;
    QString campoChave;
    QString tabelaLista;
};

// Marks every input named "w_" + column (as the catalogue spells it, in capitals; "w_Data1"
// is a window's own input, not the column DATA1) under `raiz` whose column belongs to `tabela` of
// `banco`; whether it is required comes from the table's own definition. Inputs whose name
// is no column of the table (filters, helpers) stay unmarked. Returns how many were marked.
// `outros` adds inputs not named after their column (a radio group), with their column.
// The marks are an aid: a table the catalogue does not hold marks nothing.
int marca(QWidget* raiz, fb::Attachment& banco, const QString& tabela, const QHash<QWidget*, QString>& outros = {});

// Gives `widget` the mark of `marcado` (two inputs that show one column, e.g. a list and the
// number edit beside it).
void marcaComo(QWidget* widget, const QWidget* marcado);

// A list whose value is the key column `campoChave` of another table `tabelaLista`.
void marcaLista(QWidget* lista, const QString& campoChave, const QString& tabelaLista);

// A grid: the column each grid column shows, by position ("" for one computed by the
// window). An entry "TABELA.CAMPO" names a column of another table of the grid's query.
void marcaGrade(QAbstractItemView* grade, fb::Attachment& banco, const QString& tabela,
                const QStringList& camposDasColunas);

// A grid over a ModeloDados: its model's columns, those of `tabela` marked.
void marcaGrade(QAbstractItemView* grade, fb::Attachment& banco, const QString& tabela);

// The mark of `foco` or of the nearest marked widget above it, up to `janela` (exclusive);
// for a grid, the mark of its current column. Nothing when no marked input holds the focus.
std::optional<Campo> doFoco(const QWidget* foco, const QWidget* janela);

}  // namespace ui::campos
