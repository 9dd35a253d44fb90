#pragma once

#include "reports/balancete_dois_periodos.h"
#include "reports/ui/filtro_livros.h"
#include "ui/janela_filtro.h"

class QCheckBox;
class QComboBox;

namespace reports {

// A year list of the variants' filters: 2005 up to the current year + 1, on `ano`.
QComboBox* listaDeAnos(QWidget* pai, const QString& nome, int ano);

// TFiltroBalancete2 ("Balancete 2 Periodos"): the trial balance of two calendar years side by
// side, with the account range; TFiltroBalancete3 ("Balanço Patrimonial em 2 Periodos") the
// balance sheet of groups 1 and 2 of the two years.
class TFiltroBalancete2 : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroBalancete2(ui::ContextoJanela contexto, QWidget* parent = nullptr)
        : TFiltroBalancete2(std::move(contexto), ModoDoisPeriodos::Balancete, parent) {}

    FiltroDoisPeriodos filtro(const ui::ValoresFiltro& valores) const;
    QComboBox* ano1() const { return ano1_; }
    QComboBox* ano2() const { return ano2_; }

protected:
    TFiltroBalancete2(ui::ContextoJanela contexto, ModoDoisPeriodos modo, QWidget* parent);
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                        const std::atomic_bool& cancelado) override;

private:
    ModoDoisPeriodos modo_;
    QComboBox* ano1_ = nullptr;
    QComboBox* ano2_ = nullptr;
    QCheckBox* quebra_ = nullptr;
    QCheckBox* assinaturas_ = nullptr;
    QCheckBox* simular_ = nullptr;
    QComboBox* grau_ = nullptr;
    QComboBox* zebrar_ = nullptr;
    FaixaContasJanela contas_;
    mutable std::optional<FiltroDoisPeriodos> pedido_;
};

class TFiltroBalancete3 : public TFiltroBalancete2 {
    Q_OBJECT
public:
    TFiltroBalancete3(ui::ContextoJanela contexto, QWidget* parent = nullptr)
        : TFiltroBalancete2(std::move(contexto), ModoDoisPeriodos::BalancoComparado, parent) {}
};

}  // namespace reports
