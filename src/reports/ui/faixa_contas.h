#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

#include "ledger/tab_filtro_contabil.h"

namespace ui { class EditMascarado; }

namespace reports {

using ContaDaLista = ListaFiltro::Item;

// The account range of the report filters, on the shared filter lists (Contas1/Contas2): the "all" box ("Todos", "Todo Plano de Contas")
// and, for the first and the last account, the structured code typed through the account mask
// (F1 opens the account search), the list of the chart (code and name) and the short code.
// The three inputs of a bound stay in step: choosing in the list, or leaving the code or the
// short code, finds the account and fills the other two (an unknown value is put back to the
// account the bound held). While the box is ticked the inputs are disabled and the bounds go
// back to the chart's first and last account.
class FaixaContas : public QWidget {
    Q_OBJECT
public:
    FaixaContas(const ui::ContextoJanela& contexto, const QString& rotuloTodos, const QString& mascara,
                QWidget* parent = nullptr);

    // Reopens the account lists (done when built, and at each showing while the box is ticked).
    void recarrega();

    QCheckBox* todos() const { return todos_; }
    ui::EditMascarado* codigoDe() const { return limites_[0].codigo; }
    ui::EditMascarado* codigoAte() const { return limites_[1].codigo; }
    QComboBox* listaDe() const { return limites_[0].lista; }
    QComboBox* listaAte() const { return limites_[1].lista; }
    QLineEdit* resumidoDe() const { return limites_[0].resumido; }
    QLineEdit* resumidoAte() const { return limites_[1].resumido; }

    // The chosen bounds (structured codes, digits only); nullopt with the box ticked.
    std::optional<QString> de() const;
    std::optional<QString> ate() const;

    // The account search of F1 (replaceable by tests): the chosen CONTAS.
    void defineConsulta(std::function<std::optional<QString>()> consulta) { consulta_ = std::move(consulta); }

protected:
    // Showing the filter reads the chart again while the box is ticked.
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Limite {
        ui::EditMascarado* codigo = nullptr;
        QComboBox* lista = nullptr;
        QLineEdit* resumido = nullptr;
        int indice = -1;  // the account the bound holds
    };
    void posiciona(int limite, int indice);
    void codigoDigitado(int limite);
    void resumidoDigitado(int limite);
    void todosAlterado(bool todos);
    std::optional<QString> valor(int limite) const;

    void preencheListas();
    const std::vector<ContaDaLista>& contas() const { return listas_.Contas1.itens(); }

    ui::ContextoJanela contexto_;
    TTabFiltroContabil listas_;
    QCheckBox* todos_ = nullptr;
    Limite limites_[2];
    std::function<std::optional<QString>()> consulta_;
};

}  // namespace reports
