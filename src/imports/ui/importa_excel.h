#pragma once

#include <QWidget>
#include <functional>

#include "imports/importacao_planilha.h"
#include "ui/contexto_janela.h"

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace imports {

// "Importar Planilha": postings prepared in a spreadsheet (.xlsx, or ";" text) become
// postings of the journal. The whole file is checked first; a file with any bad row writes
// nothing and lists the rows to correct.
class TImportaExcel : public QWidget {
    Q_OBJECT
public:
    explicit TImportaExcel(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    // The folder the file dialog opens in ("caminho").
    QLineEdit* pasta() const { return pasta_; }
    QProgressBar* progresso() const { return progresso_; }
    QListWidget* linhasRecusadas() const { return recusadas_; }

    // Replaces the file dialog (tests choose the file themselves). Answers "" when cancelled.
    void defineEscolhaDeArquivo(std::function<QString(const QString& pastaInicial)> escolha) {
        escolhaDeArquivo_ = std::move(escolha);
    }

    // Asks for the file and imports it.
    void importar();
    // Imports the file at `caminho`; returns what happened (also shown to the user).
    ResultadoImportacao importa(const QString& caminho);

private:
    ui::ContextoJanela contexto_;
    QLineEdit* pasta_ = nullptr;
    QPushButton* botao_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QListWidget* recusadas_ = nullptr;
    std::function<QString(const QString&)> escolhaDeArquivo_;
};

}  // namespace imports
