#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "ledger/fechamento_exercicio.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ui { class ListaCentrosCusto; }

namespace ledger {

// "Fechamento de Exercicio": the balances of the result accounts over a period and a
// selection of cost centres ("Executar Calculos"), the closing of the period ("Fechar
// Periodo", always recomputed inside the close) and the reopening of a closed year ("Abrir
// Periodo").
class TFechamentoEx : public QWidget {
    Q_OBJECT
public:
    TFechamentoEx(const ui::ContextoJanela& contexto, QWidget* parent = nullptr);
    // The balance reading (the books' service by default) and the parameters, for tests.
    TFechamentoEx(const ui::ContextoJanela& contexto, LeitorSomas leitor, ParametrosFechamento parametros,
                  QWidget* parent = nullptr);

    // The rights row of the menu item that shows the window.
    void defineDireitos(const data::DireitoAcesso& direitos);
    // Asks the year of "Abrir Periodo" (an input box by default; tests answer it).
    void definePerguntaAno(std::function<std::optional<QString>(int sugerido)> pergunta);

    void executaCalculos();
    void fechaPeriodo();
    void abrePeriodo();

    QDateEdit* de() const { return de_; }
    QDateEdit* ate() const { return ate_; }
    QCheckBox* todos() const { return todos_; }
    QCheckBox* saldoDoDia() const { return saldoDoDia_; }
    ui::ListaCentrosCusto* centros() const { return centros_; }
    QTableWidget* grade() const { return grade_; }
    QLabel* totalDebito() const { return debito_; }
    QLabel* totalCredito() const { return credito_; }
    QLabel* totalSaldo() const { return saldo_; }
    QPushButton* botaoCalcular() const { return calcular_; }
    QPushButton* botaoFechar() const { return fechar_; }
    QPushButton* botaoAbrir() const { return abrir_; }

signals:
    void calculado();

private:
    PeriodoFechamento periodo() const;
    void mostra(const CalculoFechamento& c);
    void inverteSelecao();
    AutorGravacao autor() const;

    ui::ContextoJanela contexto_;
    FechamentoExercicio fechamento_;
    std::function<std::optional<QString>(int)> perguntaAno_;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QComboBox* intervalo_ = nullptr;
    QCheckBox* saldoDoDia_ = nullptr;
    QCheckBox* todos_ = nullptr;
    ui::ListaCentrosCusto* centros_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QLabel* debito_ = nullptr;
    QLabel* credito_ = nullptr;
    QLabel* saldo_ = nullptr;
    QPushButton* calcular_ = nullptr;
    QPushButton* fechar_ = nullptr;
    QPushButton* abrir_ = nullptr;
};

}  // namespace ledger
