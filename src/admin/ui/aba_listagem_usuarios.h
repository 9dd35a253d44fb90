#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/contexto_janela.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace admin {

// The "Listagem" tab of the users' registry: the users (code above 0, not cancelled) with the
// department filter ("Filtro", "x") and the sort by a column title, the incidents of the
// selected user ("Erros Cometido pelo Usuário") and the three letters by e-mail.
class AbaListagemUsuarios : public QWidget {
public:
    enum class Carta { BemVindo, Acessos, Advertencia };

    AbaListagemUsuarios(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    // Reads the list again (when the tab is shown).
    void recarrega();
    void filtraDepartamento(std::optional<int> depto);
    void ordenaPor(int coluna);
    // The user selected in the list (0: none).
    int usuarioSelecionado() const;
    void selecionaUsuario(int codigo);
    void incluiIncidente();
    void excluiIncidente();
    void gravaIncidente();
    // Sends a letter to the selected user; the signer is the user shown on "Cadastro".
    void enviaCarta(Carta carta);

    // Double click on a user: the registry shows him on its first tab.
    std::function<void(int)> aoEscolherUsuario;
    // The name of the user shown on "Cadastro" (who signs the letters).
    std::function<QString()> nomeDoAssinante;

    QTableWidget* usuarios() const { return usuarios_; }
    QComboBox* departamento() const { return depto_; }
    QPushButton* limpaFiltro() const { return limpa_; }
    QListWidget* incidentes() const { return incidentes_; }
    QPlainTextEdit* textoIncidente() const { return texto_; }

private:
    void carregaIncidentes();

    ui::ContextoJanela contexto_;
    std::optional<int> filtroDepto_;
    int colunaOrdem_ = 1;
    bool ascendente_ = true;
    QTableWidget* usuarios_ = nullptr;
    QComboBox* depto_ = nullptr;
    QPushButton* limpa_ = nullptr;
    QListWidget* incidentes_ = nullptr;
    QPlainTextEdit* texto_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* salvar_ = nullptr;
};

}  // namespace admin
