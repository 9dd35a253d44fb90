#pragma once

#include <QWidget>
#include <functional>

#include "admin/arvore_menu.h"
#include "admin/controle_acesso.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QTabWidget;
class QTreeWidget;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace admin {

// "Controle de Acesso dos Usuários": the rights of a chosen user (a grid whose check boxes
// write at once), the module catalogue to grant from, the profiles to apply, and the bulk
// commands. The commands obey the operator's own row of the window (include: grant, copy,
// apply a profile; change: flags; delete: withdraw), shown as enabled buttons and enforced
// again by the rules. No user is chosen when the window opens.
class TControleAcesso : public QWidget {
public:
    explicit TControleAcesso(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QComboBox* usuarios() const { return usuarios_; }
    QTableWidget* direitos() const { return direitos_; }
    QTableWidget* rotinas() const { return rotinas_; }
    QListWidget* perfis() const { return perfis_; }
    QTabWidget* abas() const { return abas_; }
    QTreeWidget* arvore() const { return arvore_; }
    QCheckBox* todosOsUsuarios() const { return todos_; }

    // "Árvore": the main menu as the tree of modules to grant from.
    void defineMenu(const std::vector<NoMenu>& menu);
    // The modules the selected node of the tree grants.
    QStringList modulosDaArvore() const;
    // The listings: "Relatório de Acesso do Usuário" (the chosen user, or everyone with
    // "Todos os Usuários."), "Relatório de Acesso do Usuário por Tela" (the selected catalogue
    // row), "Listagem de Perfis". Previewed; printing follows the window's print right.
    void relatorioDeAcesso();
    void relatorioPorTela();
    void listagemDePerfis();
    QPushButton* botao(const QString& texto) const;

    int usuarioEscolhido() const;
    void escolheUsuario(int codigo);
    // "Colocar Acesso": the PROGRAMA of every selected catalogue row, or the modules of the
    // selected node while "Árvore" is shown.
    void colocaAcesso();
    // "Retirar Acesso": the current row of the user's grid.
    void retiraAcesso();
    void apagaTodos();
    void copiaPara(const QString& codigoDigitado);
    void aplicaPerfil();
    void defineAcessoTotal(bool conceder);
    void retiraExclusao();
    void recarrega();
    // "Enviar mail com a Relação de Acessos ao Usuário": from the operator's own mailbox, the
    // SMTP exchange off the GUI thread. Nothing happens for a user without an address.
    void enviaRelacaoDeAcessos();

private:
    void monta();
    void habilitaPelosDireitos();
    void carregaUsuarios();
    void carregaRotinas();
    void carregaPerfis();
    void aoMarcar(int linha, int coluna);
    ControleAcesso regras() const;
    bool tenta(const std::function<void()>& acao);
    void executa(const std::function<void()>& acao);

    ui::ContextoJanela contexto_;
    QComboBox* usuarios_ = nullptr;
    QTableWidget* direitos_ = nullptr;
    QTableWidget* rotinas_ = nullptr;
    QListWidget* perfis_ = nullptr;
    QTabWidget* abas_ = nullptr;
    QTreeWidget* arvore_ = nullptr;
    QCheckBox* todos_ = nullptr;
    bool carregando_ = false;
};

}  // namespace admin
