#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "data/messages/message_service.h"
#include "ui/barra_registro.h"
#include "ui/contexto_janela.h"
#include "ui/estado_registro.h"

class QAction;
class QLabel;
class QTableWidget;

namespace ui {

// A small master table edited through inputs above a grid of all its rows: first/previous/
// next/last move plainly over the rows; the record toolbar of the record windows (without
// "Auditoria"), their state label and their rights.
// Each write commits at once; the grid is read again and stays on the row just written.
class JanelaTabela : public QWidget {
    Q_OBJECT
public:
    JanelaTabela(ContextoJanela contexto, QWidget* parent = nullptr);

    EstadoRegistro estado() const { return estado_; }
    int linhaAtual() const { return atual_; }
    int quantidade() const { return int(linhas_.size()); }
    QTableWidget* grade() const { return grade_; }
    QLabel* rotuloEstado() const { return rotuloEstado_; }
    // "Primeiro", "Anterior", "Proximo", "Ultimo", "Incluir", "Alterar", "Excluir", "Gravar",
    // "Cancelar", "VaiPara".
    QAction* acao(const QString& nome) const { return barra_->acao(nome); }

    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void primeiro() { posiciona(0); }
    void anterior() { posiciona(atual_ - 1); }
    void proximo() { posiciona(atual_ + 1); }
    void ultimo() { posiciona(quantidade() - 1); }
    // Moves to the row at that index (kept inside the list).
    void posiciona(int linha);
    // Asks for a value and moves to the first row whose key column matches; nothing happens
    // when the answer is empty or no row matches.
    void vaiParaRegistro();
    void definePergunta(std::function<std::optional<QString>()> pergunta) { pergunta_ = std::move(pergunta); }

protected:
    QWidget* areaCampos() const { return areaCampos_; }
    const ContextoJanela& contexto() const { return contexto_; }
    const QStringList& linha(int i) const { return linhas_.at(size_t(i)); }

    // Reads the table: the grid's titles and its rows, cell texts in column order. The first
    // `colunasChave()` cells identify a row.
    virtual QStringList titulos() const = 0;
    virtual std::vector<QStringList> leLinhas() = 0;
    virtual int colunasChave() const { return 1; }
    // Puts a row's values in the inputs (-1: a new, empty row) and opens or closes them.
    virtual void mostraLinha(int linha) = 0;
    virtual void abreCampos(bool editavel) = 0;
    virtual QWidget* primeiroCampo() const = 0;
    // Writes the typed values (a new row, or a change of the row at `linha`) and answers the
    // identifying cells of the stored row. Rule refusals are RegraViolada.
    virtual QStringList grava(bool inclusao, int linha) = 0;
    virtual void apaga(int linha) = 0;
    // The delete question, and whether it is asked as a warning (Yes/No) or a confirmation.
    virtual QString perguntaExclusao() const { return QStringLiteral("Excluir Registro?"); }
    // False: "Excluir" deletes at once, without the question.
    virtual bool perguntaAntesDeExcluir() const { return true; }
    // The input box of "go to" and the cell it matches (the first key cell by default).
    virtual QString tituloPergunta() const { return QStringLiteral("Ir Para"); }
    virtual QString textoPergunta() const { return QStringLiteral("Codigo..."); }
    virtual bool correspondeAoCodigo(int linha, const QString& resposta) const;

    // Reads the rows and shows the row whose identifying cells are `chave` (the first row when
    // none). The subclass calls it at the end of its constructor.
    void recarrega(const QStringList& chave = {});

private:
    void navegar(data::Direcao direcao);
    void preencheGrade();
    void mudaEstado(EstadoRegistro estado);
    QStringList chaveDe(int linha) const;

    ContextoJanela contexto_;
    EstadoRegistro estado_ = EstadoRegistro::Navegando;
    std::vector<QStringList> linhas_;
    int atual_ = -1;
    BarraRegistro* barra_ = nullptr;
    QWidget* areaCampos_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QLabel* rotuloEstado_ = nullptr;
    std::function<std::optional<QString>()> pergunta_;
};

}  // namespace ui
