#pragma once

#include <vector>

#include "costs/departamentos_financeiro.h"
#include "costs/ordem_grade.h"
#include "ui/janela_registro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace costs {

// "Cadastro de Centro de Custos": one cost centre at a time with its apportionment drivers,
// finance department and payroll codes, above a grid of all centres; deleting a centre that
// posting lines use is refused.
class TCad_CentroCusto : public ui::JanelaRegistro {
    Q_OBJECT
public:
    // `financeiro` gives the finance departments (none without it).
    TCad_CentroCusto(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);

    QTabWidget* paginas() const { return paginas_; }
    QTableWidget* gradeCentros() const { return grade_; }
    QComboBox* departamentos() const { return departamentos_; }
    QListWidget* codigosFolha() const { return codigosFolha_; }
    QLineEdit* novoCodigoFolha() const { return novoCodigoFolha_; }
    bool campoRhVisivel() const;
    // Re-sorts the grid by a column title, as a click on it does.
    void ordenaPorColuna(int coluna);
    // "Busca pelo Nome - F3": moves to the centre chosen from the list by name.
    void buscaPeloNome();
    // "Auditória - F12": who created and who last changed the centre, named from the users.
    void mostraAuditoria() override;
    void incluiCodigoFolha();
    void excluiCodigoFolha();
    // Replaces the name list of F3 (tests choose themselves).

protected:
    QString confereCampos(const data::Registro& campos) const override;
    data::Registro camposDigitados() const override;
    void registroMostrado() override;
    void estadoMudou(ui::EstadoRegistro estado) override;
    QString perguntaExclusao() const override { return QStringLiteral("Deseja apagar o Registro?"); }
    bool apagaRegistro(qint64 chave) override;
    QWidget* primeiroCampo() const override;

private:
    QWidget* criaPaginaCentro();
    QWidget* criaPaginaFolha();
    void carregaDepartamentos(fb::Attachment* financeiro);
    void recarregaGrade();
    void recarregaCodigosFolha();

    std::vector<Departamento> listaDepartamentos_;
    OrdemGrade ordem_{QStringLiteral("CENTROCUSTO"), true};
    QTabWidget* paginas_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QRadioButton* resultadoSim_ = nullptr;
    QRadioButton* resultadoNao_ = nullptr;
    QComboBox* classe_ = nullptr;
    QComboBox* departamentos_ = nullptr;
    QLineEdit* ccustoFin_ = nullptr;
    QLabel* rotuloRh_ = nullptr;
    QLineEdit* ccustoRh_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QListWidget* codigosFolha_ = nullptr;
    QLineEdit* novoCodigoFolha_ = nullptr;
    QPushButton* incluiFolha_ = nullptr;
    QPushButton* excluiFolha_ = nullptr;
};

}  // namespace costs
