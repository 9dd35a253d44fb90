#pragma once

#include <QDialog>
#include <optional>

#include "exports/exportacao_lancamentos.h"
#include "exports/pastas_exportacao.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace exports {

// "Filtro de Lançamentos": the postings of a period written to a text file in one of the two
// layouts, in the export folder (created when missing). The message naming the file comes
// only after the whole file was written; a failure says why and leaves the earlier file.
class TFiltroExportaLancamento : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroExportaLancamento(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QDateEdit* inicial() const { return inicial_; }
    QDateEdit* final_() const { return final__; }
    QCheckBox* transferencia() const { return transferencia_; }
    QRadioButton* padrao() const { return padrao_; }
    QRadioButton* totvs() const { return totvs_; }
    QProgressBar* progresso() const { return progresso_; }
    // The folder the file goes to (the user's setting, else beside the working folder).
    const QString& pasta() const { return pasta_; }
    void definePasta(const QString& pasta);

    // "&Gerar Arquivo": returns the file written, or nullopt when nothing was (the user saw why).
    std::optional<QString> gerarArquivo();

private:
    FiltroExportacao filtro() const;
    ui::ContextoJanela contexto_;
    QDateEdit* inicial_ = nullptr;
    QDateEdit* final__ = nullptr;
    QCheckBox* transferencia_ = nullptr;
    QRadioButton* padrao_ = nullptr;
    QRadioButton* totvs_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QLabel* rotuloPasta_ = nullptr;
    QPushButton* gerar_ = nullptr;
    QString pasta_;
};

// "Exportar Plano de Contas": the chart to PLANO.TXT in the chart's export folder, with the
// message naming the file, or the reason it could not be written. Returns the file written.
std::optional<QString> exportarPlanoDeContas(const ui::ContextoJanela& contexto, const QString& pasta);

// The export folders of the session's user (their setting, else the defaults).
PastasExportacao pastasDaSessao(const ui::ContextoJanela& contexto);

}  // namespace exports
