#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "data/common/navegar.h"
#include "data/mascara_contabil.h"
#include "data/session/registro.h"
#include "ui/contexto_janela.h"
#include "ui/estado_registro.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

namespace ui { class EditMascarado; }
namespace ledger { struct ContaPlano; }

namespace ledger {

// The "Contas-F7" page of the chart window: one account at a time, with the chart's own
// checks on leaving the code, on the referential code and before every save.
class EditorConta : public QWidget {
    Q_OBJECT
public:
    EditorConta(const ui::ContextoJanela& contexto, const data::MascaraContabil& mascara, QWidget* parent = nullptr);

    ui::EstadoRegistro estado() const { return estado_; }
    std::optional<int> codigoAtual() const { return codigo_; }
    // The shown account's code (digits; "" when none).
    QString contasAtual() const { return linha_.texto(QStringLiteral("CONTAS")); }
    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    QLabel* rotuloEstado() const { return rotuloEstado_; }

    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void navegar(data::Direcao direcao);
    // F6, F4 and F3.
    void procuraResumido();
    void procuraContabil();
    void procuraNome();
    void mostraAuditoria();
    // Shows the account with that reduced code; "Registro não Encontrado!" when there is none.
    bool vaiPara(int codigoContabil);
    // Reads the shown account again (after a change elsewhere).
    void recarrega();

    // Replaces the "Ir Para" / "Codigo..." question (tests answer it themselves).
    void definePergunta(std::function<std::optional<QString>()> pergunta) { pergunta_ = std::move(pergunta); }

signals:
    void contaGravada(int codigoContabil);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaCampos();
    void criaAcoes(QToolBar* barra, QToolBar* buscas);
    QAction* novaAcao(QToolBar* barra, const QString& nome, const QString& texto, const QKeySequence& atalho,
                      const std::function<void()>& gatilho);
    void mostra(std::optional<int> codigo);
    void mostraValores(const data::Registro& linha);
    void mudaEstado(ui::EstadoRegistro estado);
    void saiuDoCodigo();
    void confereReferencial();
    void abreReferencial(QLineEdit* campo);
    ledger::ContaPlano contaDigitada() const;
    std::optional<QString> pergunta();
    void pintaFoco();
    bool protegido(const std::function<void()>& acao);

    const ui::ContextoJanela& contexto_;
    data::MascaraContabil mascara_;
    ui::EstadoRegistro estado_ = ui::EstadoRegistro::Navegando;
    std::optional<int> codigo_;
    data::Registro linha_;
    QString ultimoCodigoConferido_;
    bool conferindoCodigo_ = false;
    std::function<std::optional<QString>()> pergunta_;
    QHash<QString, QAction*> acoes_;

    QLabel* rotuloEstado_ = nullptr;
    QLineEdit* resumido_ = nullptr;
    QLineEdit* nome_ = nullptr;
    ui::EditMascarado* contas_ = nullptr;
    QDateEdit* inicio_ = nullptr;
    QDateEdit* final_ = nullptr;
    QComboBox* permite_ = nullptr;
    QComboBox* tipoConta_ = nullptr;
    QLineEdit* referencial_ = nullptr;
    QLineEdit* ecf_ = nullptr;
    QLineEdit* folha_ = nullptr;
    QPlainTextEdit* funcao_ = nullptr;
    QPlainTextEdit* funcionamento_ = nullptr;
    QList<QWidget*> campos_;
};

}  // namespace ledger
