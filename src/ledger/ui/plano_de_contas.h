#pragma once

#include <QWidget>
#include <functional>

#include "data/mascara_contabil.h"
#include "ui/contexto_janela.h"

class QTabWidget;

namespace fb { class Attachment; }

namespace ledger {

class DistribuicaoSaldos;
class EditorConta;
class FolhaPagamento;
class LancamentosFinanceiros;
class ListagemPlano;

// "Plano de Contas": the account editor and its side views (the listing with the budget,
// the monthly distribution and the payroll mapping). F7 and F8 select the first two pages;
// each side page reads its rows when it is chosen and lets them go when another is.
class TPlanodeContas : public QWidget {
    Q_OBJECT
public:
    TPlanodeContas(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QTabWidget* paginas() const { return paginas_; }
    EditorConta* editor() const { return editor_; }
    ListagemPlano* listagem() const { return listagem_; }
    DistribuicaoSaldos* distribuicao() const { return distribuicao_; }
    FolhaPagamento* folha() const { return folha_; }
    LancamentosFinanceiros* financeiros() const { return financeiros_; }
    // The finance module's database, for the export of revenue and expense accounts.
    void defineFinanceiro(std::function<fb::Attachment*()> financeiro);

private:
    void paginaEscolhida(int indice);
    void marcaCampos();

    ui::ContextoJanela contexto_;
    data::MascaraContabil mascara_;
    QTabWidget* paginas_ = nullptr;
    EditorConta* editor_ = nullptr;
    ListagemPlano* listagem_ = nullptr;
    DistribuicaoSaldos* distribuicao_ = nullptr;
    FolhaPagamento* folha_ = nullptr;
    LancamentosFinanceiros* financeiros_ = nullptr;
    int paginaAberta_ = 0;
};

}  // namespace ledger
