#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/barra_registro.h"
#include "ui/contexto_janela.h"
#include "ui/estado_registro.h"
#include "ui/modelo_registro.h"

class QAction;
class QLabel;
class QVBoxLayout;

namespace ui {

// The single-record editing window: one row at a time, moved with first/previous/next/last
// (Ctrl+Down/Left/Right/Up), "Incluir" (Ctrl+N), "Alterar" (Ctrl+E), "Excluir", "Gravar"
// (Ctrl+G), "Cancelar" (Esc), "Vai para o Registro..." (F6) and "Auditoria - F12". Every
// insert, change and delete is committed at once and the stored row shown again.
//
// A subclass puts its inputs, named "w_" + column, in areaCampos(), calls abre() at the end
// of its constructor, and may refuse a save in confereCampos().
class JanelaRegistro : public QWidget {
    Q_OBJECT
public:
    JanelaRegistro(DefinicaoRegistro definicao, fb::Attachment& banco, ContextoJanela contexto,
                   QWidget* parent = nullptr);

    EstadoRegistro estado() const { return estado_; }
    const ModeloRegistro& modelo() const { return modelo_; }
    QLabel* rotuloEstado() const { return rotuloEstado_; }
    // The window's actions by name: "Incluir", "Alterar", "Excluir", "Gravar", "Cancelar",
    // "Primeiro", "Anterior", "Proximo", "Ultimo", "VaiPara", "Auditoria".
    QAction* acao(const QString& nome) const { return barra_->acao(nome); }

    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void navegar(data::Direcao direcao);
    void vaiParaRegistro();
    // "Auditoria - F12": who created and who last changed the row.
    virtual void mostraAuditoria();
    // Moves to the row with that key; nothing happens when there is none.
    void vaiPara(qint64 chave);

    // Replaces the "Ir Para" / "Codigo..." question (tests answer it themselves).
    void definePerguntaCodigo(std::function<std::optional<QString>()> pergunta) { perguntaCodigo_ = std::move(pergunta); }

protected:
    // Where the subclass lays out its inputs.
    QWidget* areaCampos() const { return areaCampos_; }
    BarraRegistro* barra() const { return barra_; }
    const ContextoJanela& contexto() const { return contexto_; }
    // Opens on the row with the highest key not above the generator's value.
    void abre();
    // The message that refuses saving these values ("" accepts them). The typed values stay.
    virtual QString confereCampos(const data::Registro& campos) const;
    // Where the caret goes on "Incluir" and "Alterar": the first bound input by default.
    virtual QWidget* primeiroCampo() const;
    // After a row (or no row) was put on screen.
    virtual void registroMostrado() {}
    // The question asked before "Excluir".
    virtual QString perguntaExclusao() const { return QStringLiteral("Excluir Registro?"); }
    // Deletes the row with that key and commits; a window whose rows carry dependants refuses
    // here (RegraViolada). Returns whether a row was deleted.
    virtual bool apagaRegistro(qint64 chave);
    // Windows whose moves stop silently at the first and last rows.
    void defineAvisosNasPontas(bool avisa) { avisosNasPontas_ = avisa; }
    // The input bound to a column.
    QWidget* campo(const QString& coluna) const;
    // The values typed in the bound inputs (a window with inputs of its own adds theirs).
    virtual data::Registro camposDigitados() const;
    // After the state changed (inputs of the window's own follow it here).
    virtual void estadoMudou(EstadoRegistro) {}
    // Keeps the window's keys (Ctrl+arrows, Esc...) from being taken by the focused input.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostraRegistro();
    void mostraValores(const data::Registro& linha);
    void mudaEstado(EstadoRegistro estado);

    ContextoJanela contexto_;
    ModeloRegistro modelo_;
    EstadoRegistro estado_ = EstadoRegistro::Navegando;
    BarraRegistro* barra_ = nullptr;
    QLabel* rotuloEstado_ = nullptr;
    QWidget* areaCampos_ = nullptr;
    std::function<std::optional<QString>()> perguntaCodigo_;
    bool avisosNasPontas_ = true;
};

}  // namespace ui
