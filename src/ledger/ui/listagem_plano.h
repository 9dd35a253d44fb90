#pragma once

#include <QWidget>
#include <functional>

#include "data/mascara_contabil.h"
#include "ledger/regras_conta.h"
#include "ui/contexto_janela.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace fb { class Attachment; }

namespace ui { class GradeDados; class ModeloDados; }

namespace ledger {

class ModeloListagemPlano;

// The "Listagem-F8" page: the whole chart in an editable grid (every change passes the
// chart's checks), filtered by a code range, with the budget rows of the selected account.
class ListagemPlano : public QWidget {
    Q_OBJECT
public:
    ListagemPlano(const ui::ContextoJanela& contexto, const data::MascaraContabil& mascara, QWidget* parent = nullptr);

    // Opens the list (the page became active) or lets it go (another page was chosen).
    void abre();
    void fecha();

    void escolheGrupo(ledger::GrupoListagem grupo);
    void aplicaFiltro();
    void cancelaFiltro();
    void imprime();
    // The maintenance action (double-click on "De"): posting flag from the code's length and
    // the old final date on accounts with a referential code, from the current row to the end.
    void aplicaManutencao();
    // "Exportar Receita e Despesas para o Financeiro", after two confirmations.
    void exportaParaFinanceiro();
    // The referential search (F1, space, the ellipsis) for the current row's referential
    // code; the chosen code is written through the chart's rules.
    void buscaReferencial();
    // Where the finance module's database is (the button is hidden without one).
    void defineFinanceiro(std::function<fb::Attachment*()> financeiro);

    ui::GradeDados* grade() const { return grade_; }
    ModeloListagemPlano* modelo() const { return modelo_; }
    ui::ModeloDados* orcamento() const { return orcamento_; }
    QLineEdit* de() const { return de_; }
    QLineEdit* ate() const { return ate_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

signals:
    void abreConta(int codigoContabil);

private:
    void carregaOrcamento();
    void incluiOrcamento();
    void tituloClicado(int coluna);

    const ui::ContextoJanela& contexto_;
    data::MascaraContabil mascara_;
    QButtonGroup* grupos_ = nullptr;
    QLineEdit* de_ = nullptr;
    QLineEdit* ate_ = nullptr;
    QCheckBox* direto_ = nullptr;
    QPushButton* exportar_ = nullptr;
    std::function<fb::Attachment*()> financeiro_;
    ui::GradeDados* grade_ = nullptr;
    ModeloListagemPlano* modelo_ = nullptr;
    ui::GradeDados* gradeOrcamento_ = nullptr;
    ui::ModeloDados* orcamento_ = nullptr;
    QString filtroDe_, filtroAte_;
    QString ordem_ = QStringLiteral("CONTAS");
    bool descendente_ = false;
};

}  // namespace ledger
