#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "sqlreports/relatorio_sql.h"

namespace sqlreports {

// The printed text of a saved report's lines: each result column matched with its field row
// by name (without regard to case), padded to TAMANHO (left-aligned values cut to it, right-
// aligned and centred ones padded on the left and printed whole) and followed by a blank.
// Columns that are grouping levels print in their group header, not on the lines. A result
// column without a field row prints under its own name, as wide as the name or 12.
class LinhasRelatorio {
public:
    struct Coluna {
        int indice = 0;   // position in the result
        QString campo, titulo;
        int tamanho = 0;
        QChar alinhamento = u'E';
        QString mascara;
        bool totaliza = false, totalGrupo = false;
        int nivel = 0;    // 1..4: grouping level
        int grafico = 0;
    };

    LinhasRelatorio(const RelatorioSql& relatorio, const QStringList& camposResultado);

    bool numeraLinhas() const { return numera_; }
    const std::vector<Coluna>& colunas() const { return colunas_; }  // the printed ones
    // The grouping levels present, outermost first, each with its column.
    const std::vector<Coluna>& grupos() const { return grupos_; }
    // A footer with the group total is printed when level 1 exists and a column has
    // TOTALGRUPO "S".
    bool rodapeDeGrupo() const;
    bool temResumo() const;

    QString cabecalho() const;
    QString linha(int numero, const QVariantList& valores) const;
    // The group header of a level's column: TITULO + ": " + its value.
    QString cabecalhoGrupo(const Coluna& grupo, const QVariantList& valores) const;
    QString rodapeGrupo(double total) const;
    // Running totals of the printed columns, in their order.
    QString resumo(const std::vector<double>& totais) const;
    // What a row adds to the group total: the sum of its TOTALGRUPO columns.
    double valorDoGrupo(const QVariantList& valores) const;

    static QString alinha(const QString& texto, int tamanho, QChar alinhamento);

private:
    std::vector<Coluna> colunas_;
    std::vector<Coluna> grupos_;
    bool numera_ = false;
};

}  // namespace sqlreports
