#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "report_engine/report.h"
#include "sqlreports/relatorio_sql.h"
#include "ui/contexto_janela.h"
#include "ui/estado_registro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;
namespace fb { class Attachment; }

namespace sqlreports {

class GraficoWidget;
class ModeloResultado;
class TFiltroDinamico;

// TFormSQL ("SQL Builder"): the library of saved SQL reports. "Relatórios" edits a report
// (name, statement, options and its field rows) under the builder's rights; "&Atualizar" runs
// the stored statement (read-only, one SELECT, parameters bound) into "Resultado", fetched a
// page at a time and cancellable while the server works; "Grafico" draws it; "&Imprimir"
// previews TRelSQL. Reports run on `banco` (the accounting database, through the read-only
// user when the configuration names one).
class TFormSQL : public QWidget {
    Q_OBJECT
public:
    TFormSQL(ui::ContextoJanela contexto, fb::Attachment& banco, QWidget* parent = nullptr);
    ~TFormSQL() override;

    // What the parameter window answered: the values to bind and the summary lines; nullopt
    // when it was closed without OK. Tests put their own answer in place of the window.
    struct Escolha {
        QVariantMap valores;
        QStringList resumo;
    };
    using PerguntaParametros = std::function<std::optional<Escolha>(const QString& relatorio, const QStringList& usados)>;
    void definePerguntaParametros(PerguntaParametros p) { pergunta_ = std::move(p); }
    // How the print is shown (the preview by default); tests read the report instead.
    void defineMostraImpressao(std::function<void(const report_engine::Report&)> m) { mostraImpressao_ = std::move(m); }

    // Positions the library on the first report with that (trimmed) name.
    bool localiza(const QString& nome);
    // The "&Relatório Dinâmico" menu item: shows "Relatórios", locates the report, prints it.
    void imprimeRelatorio(const QString& nome);

    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void incluirCampo();
    void excluirCampo();
    // "&Atualizar": false when nothing ran (cancelled, refused, no report).
    bool atualizar();
    void imprimir();
    void limpaTudo();

    ui::EstadoRegistro estado() const { return estado_; }
    const std::optional<RelatorioSql>& atual() const { return atual_; }
    QTabWidget* abas() const { return abas_; }
    QTableWidget* gradeRelatorios() const { return gradeRelatorios_; }
    QTableWidget* gradeCampos() const { return gradeCampos_; }
    QLineEdit* nome() const { return nome_; }
    QPlainTextEdit* instrucao() const { return instrucao_; }
    QTableView* gradeResultado() const { return gradeResultado_; }
    ModeloResultado* resultado() const { return modelo_; }
    GraficoWidget* grafico() const { return grafico_; }
    QPlainTextEdit* ultimaInstrucao() const { return sqlExecutado_; }
    QPushButton* botao(const QString& nome) const;
    QLabel* rotuloEstado() const { return rotuloEstado_; }

private:
    void recarrega(int indice);
    void mostraAtual();
    void aplicaEstado(ui::EstadoRegistro estado);
    RelatorioSql digitado() const;
    std::vector<CampoRelatorio> camposDigitados() const;
    std::optional<Escolha> perguntaParametros(const RelatorioSql& r);
    void montaGrafico();
    bool podeImprimir() const;

    ui::ContextoJanela contexto_;
    fb::Attachment& banco_;
    BibliotecaRelatorios biblioteca_;
    std::vector<std::pair<int, QString>> lista_;
    std::optional<RelatorioSql> atual_;
    ui::EstadoRegistro estado_ = ui::EstadoRegistro::Navegando;
    std::vector<int> camposExcluidos_;
    QStringList resumoParametros_;
    QVariantMap valoresParametros_;
    PerguntaParametros pergunta_;
    std::function<void(const report_engine::Report&)> mostraImpressao_;
    TFiltroDinamico* filtro_ = nullptr;

    QTabWidget* abas_ = nullptr;
    QTableWidget* gradeRelatorios_ = nullptr;
    QTableWidget* gradeCampos_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QPlainTextEdit* instrucao_ = nullptr;
    QCheckBox* paisagem_ = nullptr;
    QSpinBox* colunas_ = nullptr;
    QCheckBox* zebrado_ = nullptr;
    QCheckBox* ordem_ = nullptr;
    QCheckBox* linha_ = nullptr;
    QSpinBox* tamanhoFonte_ = nullptr;
    QComboBox* tipoLetra_ = nullptr;
    QLabel* rotuloEstado_ = nullptr;
    QTableView* gradeResultado_ = nullptr;
    ModeloResultado* modelo_ = nullptr;
    GraficoWidget* grafico_ = nullptr;
    QPlainTextEdit* sqlExecutado_ = nullptr;
    QWidget* abaGrafico_ = nullptr;
    QHash<QString, QPushButton*> botoes_;
};

}  // namespace sqlreports
