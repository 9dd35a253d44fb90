#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "agenda/cadastro_agenda.h"
#include "ui/contexto_janela.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace agenda {

// One column of a task's lines: the stored column, its title, and the texts it may take
// (a list to choose from) when it has a fixed set.
struct ColunaLinha {
    QString coluna;
    QString titulo;
    QStringList opcoes;
};

// The technicians, equipment or notes of the task shown on "Cadastro": a grid whose edits are
// written at once (a technician or equipment code the register does not know is refused with
// its message and the stored line shown again), with "Incluir Item" / "Excluir Item" and, for
// equipment and notes, the description of the selected line in a memo written when it is left.
class GradeLinhasTarefa : public QWidget {
public:
    GradeLinhasTarefa(Detalhe detalhe, fb::Attachment& patrim, ui::ContextoJanela contexto, QList<ColunaLinha> colunas,
                      const QString& titulo, bool comMemo, QWidget* parent = nullptr);

    void mostraTarefa(std::optional<int> agenda);
    QTableWidget* tabela() const { return tabela_; }
    QPlainTextEdit* memo() const { return memo_; }
    void incluiLinha();
    void excluiLinha();
    // Writes the line of that grid row (insert or change); false when refused.
    bool gravaLinha(int linha);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void recarrega();
    QString textoDaCelula(int linha, int coluna) const;
    int colunaDoCodigo() const;  // the TECNICO / PATRIM column, -1 for notes

    Detalhe detalhe_;
    fb::Attachment& patrim_;
    ui::ContextoJanela contexto_;
    QList<ColunaLinha> colunas_;
    std::optional<int> agenda_;
    bool preenchendo_ = false;
    QTableWidget* tabela_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QPushButton* incluir_ = nullptr;
    QPushButton* excluir_ = nullptr;
    int linhaDoMemo_ = -1;
};

}  // namespace agenda
