/*
 * Tags widgets with dynamic properties naming the database column, its table and whether the
 * catalogue marks it required, so doFoco can later recover which field the focused widget edits.
 * marca and marcaGrade read column lists from the database catalogue through definicoes; marca
 * tags single inputs, and marcaGrade stores per-column lists on a grid. doFoco walks up from the
 * focused widget and returns the first single-input tag or grid column it meets. Columns the
 * catalogue does not list are never tagged.
 */
#include "ui/marca_campos.h"

#include <QAbstractItemView>
#include <QHash>
#include <QWidget>

#include "data/common/identificadores.h"
#include "data/fb/attachment.h"
#include "data/fb/transaction.h"
#include "ui/modelo_dados.h"

namespace ui::campos {

namespace {

// A grid's columns and their required flags, in column order.
constexpr const char* kCamposGrade = "camposGrade";
constexpr const char* kObrigatoriosGrade = "obrigatoriosGrade";

// Both lists are empty when the table could not be read.
struct Definicao {
    QStringList colunas;
    QStringList obrigatorias;
};

// The columns of each table named, from the database's catalogue; a table it does not hold
// (a module's table missing from this installation) has none.
QHash<QString, Definicao> definicoes(fb::Attachment& banco, const QStringList& tabelas) {
    QHash<QString, Definicao> r;
    for (const QString& t : tabelas) {
        // Repeated table names are read once.
        if (r.contains(t)) continue;
        try {
            // Each table uses its own read-only transaction, so one unreadable table does not
            // spoil the others.
            fb::Transaction tx(banco, fb::Transaction::Mode::ReadOnly);
            Definicao d{data::ColunasDaTabela(banco, tx, t), data::ColunasObrigatorias(banco, tx, t)};
            tx.commit();
            r.insert(t, d);
        } catch (const std::exception&) {
            // Any exception leaves the table with no columns, so none of its widgets are tagged.
            r.insert(t, {});
        }
    }
    return r;
}

QPair<QString, QString> tabelaECampo(const QString& entrada, const QString& tabela) {
    const int ponto = int(entrada.indexOf(u'.'));
    // "cli.nome" gives {"CLI","NOME"}; a bare "nome" with table "x" gives {"X","NOME"}.
    if (ponto < 0) return {tabela.toUpper(), entrada.toUpper()};
    return {entrada.left(ponto).toUpper(), entrada.mid(ponto + 1).toUpper()};
}

}  // namespace

int marca(QWidget* raiz, fb::Attachment& banco, const QString& tabela, const QHash<QWidget*, QString>& outros) {
    const Definicao d = definicoes(banco, {tabela.toUpper()}).value(tabela.toUpper());
    int marcados = 0;
    auto marcaUm = [&](QWidget* w, const QString& coluna) {
        // The column must appear in the catalogue list exactly as written; the name after "w_" is
        // used as it stands, while the names in outros are upper-cased first.
        if (!d.colunas.contains(coluna)) return;
        w->setProperty(kCampo, coluna);
        w->setProperty(kTabela, tabela.toUpper());
        w->setProperty(kObrigatorio, d.obrigatorias.contains(coluna));
        ++marcados;
    };
    for (QWidget* w : raiz->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("w_"))) marcaUm(w, w->objectName().mid(2));
    for (auto it = outros.cbegin(); it != outros.cend(); ++it) marcaUm(it.key(), it.value().toUpper());
    // The count includes widgets from both sources, and a widget named "w_..." that also appears
    // in outros is counted twice.
    return marcados;
}

void marcaComo(QWidget* widget, const QWidget* marcado) {
    // Copies the three field tags only; the list tags are left alone.
    for (const char* p : {kCampo, kTabela, kObrigatorio}) widget->setProperty(p, marcado->property(p));
}

void marcaLista(QWidget* lista, const QString& campoChave, const QString& tabelaLista) {
    lista->setProperty(kCampoChave, campoChave.toUpper());
    lista->setProperty(kTabelaLista, tabelaLista.toUpper());
}

void marcaGrade(QAbstractItemView* grade, fb::Attachment& banco, const QString& tabela,
                const QStringList& camposDasColunas) {
    QStringList tabelas;
    for (const QString& c : camposDasColunas)
        if (!c.isEmpty()) tabelas << tabelaECampo(c, tabela).first;
    const QHash<QString, Definicao> d = definicoes(banco, tabelas);
    QStringList campos, obrigatorios;
    for (const QString& c : camposDasColunas) {
        const auto [t, campo] = tabelaECampo(c, tabela);
        // Blank or unknown columns still get an empty entry, so the lists stay aligned with the
        // grid's column positions.
        const bool existe = !c.isEmpty() && d.value(t).colunas.contains(campo);
        campos << (existe ? t + u'.' + campo : QString());
        obrigatorios << (existe && d.value(t).obrigatorias.contains(campo) ? QStringLiteral("S") : QString());
    }
    grade->setProperty(kTabela, tabela.toUpper());
    grade->setProperty(kCamposGrade, campos);
    grade->setProperty(kObrigatoriosGrade, obrigatorios);
}

void marcaGrade(QAbstractItemView* grade, fb::Attachment& banco, const QString& tabela) {
    QStringList campos;
    // Grids backed by any other model get an empty list, so none of their columns is tagged.
    if (const auto* modelo = qobject_cast<const ModeloDados*>(grade->model()))
        for (const ModeloDados::Coluna& c : modelo->colunas()) campos << c.campo;
    marcaGrade(grade, banco, tabela, campos);
}

std::optional<Campo> doFoco(const QWidget* foco, const QWidget* janela) {
    // Stops before reaching janela, so tags on the window itself or on widgets above it are never
    // returned.
    for (const QWidget* w = foco; w && w != janela; w = w->parentWidget()) {
        if (w->property(kCampo).isValid()) {
            return Campo{w->property(kCampo).toString(), w->property(kTabela).toString(), w->property(kObrigatorio).toBool(),
                         w->property(kCampoChave).toString(), w->property(kTabelaLista).toString()};
        }
        const auto* grade = qobject_cast<const QAbstractItemView*>(w);
        if (!grade || !grade->property(kCamposGrade).isValid()) continue;
        // With no current cell the column is -1, value(-1) returns an empty entry, and nothing is
        // returned.
        const int coluna = grade->currentIndex().isValid() ? grade->currentIndex().column() : -1;
        const QString entrada = grade->property(kCamposGrade).toStringList().value(coluna);
        if (entrada.isEmpty()) return std::nullopt;  // a column the window computes
        // Stored entries always carry "TABLE.COLUMN", so the empty default table is never used
        // here.
        const auto [t, campo] = tabelaECampo(entrada, QString());
        return Campo{campo, t, grade->property(kObrigatoriosGrade).toStringList().value(coluna) == u"S", {}, {}};
    }
    return std::nullopt;
}

}  // namespace ui::campos
