#pragma once

#include <QTableWidget>
#include <optional>
#include <vector>

#include "ledger/consulta_lancamentos.h"

namespace data { class MascaraContabil; }

namespace ledger {

// The lines grid of the posting entry page: one row per stored line, plus the row being
// typed. It shows and collects values; the page checks and saves them. Keys: Enter moves on
// (from the value column it saves the line), F1 or the space bar on the reduced-code or the
// cost-centre column asks for the search, Insert (or Down on the last row) asks for a new
// line, Ctrl+Delete for deleting the current one. A click on a column title sorts the lines
// by it, the direction reversing at each click.
class GradePartidas : public QTableWidget {
    Q_OBJECT
public:
    enum Coluna { Tipo, Resumido, Contas, NomeConta, CCusto, NomeCentro, Valor, NumeroDeColunas };

    explicit GradePartidas(QWidget* parent = nullptr);

    void mostra(const std::vector<ledger::PartidaExibida>& partidas, const data::MascaraContabil& mascara);
    // Appends the row of a new line with the proposed side and amount; it becomes current.
    void acrescenta(const ledger::LinhaLancamento& proposta);

    // SEQUENCIA of a row (0 for a row not saved yet).
    int sequencia(int linha) const;
    // Whether the row holds typed values not saved yet.
    bool pendente(int linha) const;
    void marcaPendente(int linha, bool pendente = true);
    int linhaPendente() const;  // -1 when none

    // The values of a row as a line to save (the account is 0 when none was chosen).
    ledger::LinhaLancamento linha(int linha) const;
    QString historico(int linha) const;
    void defineHistorico(int linha, const QString& historico);

    // Writes a cell as the program (not the user) fills it.
    void escreve(int linha, int coluna, const QString& texto);
    // The last accepted value of an editable cell, to put back a refused one.
    void restaura(int linha, int coluna);
    void aceita(int linha, int coluna);

    static bool editavel(int coluna) { return coluna == Tipo || coluna == Resumido || coluna == CCusto || coluna == Valor; }
    // The editable column after `coluna` (-1 after the value).
    static int proximaEditavel(int coluna);

    // Set by the page when it refused the value just typed into a cell's editor, so Enter
    // does not move on.
    void recusaEdicao() { recusada_ = true; }
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    // Takes what a cell's editor holds as if Enter had been pressed in it.
    void confirmaEditor(QWidget* editor);

signals:
    // The user typed a value into an editable cell.
    void celulaDigitada(int linha, int coluna);
    // Enter on a cell (after typing in it, or without typing).
    void enterNaCelula(int linha, int coluna);
    void consultaPedida(int linha, int coluna);
    void novaLinhaPedida();
    void exclusaoPedida(int linha);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // F1 inside a cell being typed also asks for the search.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;

private:
    void preencheLinha(int linha, const ledger::PartidaExibida& p, const data::MascaraContabil& mascara);
    QTableWidgetItem* novoItem(int linha, int coluna, const QString& texto, bool editavel);

    void ordenaPor(int coluna);

    bool carregando_ = false;
    bool recusada_ = false;
    std::optional<Qt::SortOrder> ordem_;
};

}  // namespace ledger
