#pragma once

#include <QDialog>
#include <QStringList>

#include "sqlreports/parametros_dinamicos.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
namespace fb { class Attachment; }
namespace data { class MessageService; }
namespace ui { struct ContextoJanela; }

namespace sqlreports {

// TFiltroDinamico: the parameters of a saved report, asked before its statement runs. Only
// the input groups whose names the statement uses are shown; the choice is bound as values
// and summarised for the printed title band. Its lookups read the clinical suite's tables
// and offer nothing where the database has none. Created once; keeps its inputs between runs.
// F1 in an agreement input opens the agreements' search and takes the chosen code.
class TFiltroDinamico : public QDialog {
    Q_OBJECT
public:
    // `limiteDias`: the most days allowed between the dates (0: no limit). `contexto` outlives
    // the window (the caller's own).
    TFiltroDinamico(const ui::ContextoJanela& contexto, int limiteDias, QWidget* parent = nullptr);

    // Captions the window with the report's name and shows the groups `usados` asks for.
    void prepara(const QString& relatorio, const QStringList& usados);
    ValoresDoFiltro valores() const;
    GruposDoFiltro grupos() const { return grupos_; }
    QStringList resumo() const { return linhasDoResumo(valores(), grupos_); }

    QGroupBox* caixaDatas() const { return caixaDatas_; }
    QLineEdit* data1() const { return data1_; }
    QLineEdit* data2() const { return data2_; }
    QComboBox* intervalo() const { return intervalo_; }
    QGroupBox* caixaConvenio() const { return caixaConvenio_; }
    QGroupBox* caixaProcedimento() const { return caixaProcedimento_; }
    QGroupBox* caixaGrupo() const { return caixaGrupo_; }
    QGroupBox* caixaAtendimento() const { return caixaAtendimento_; }
    QComboBox* convenio1() const { return convenio1_; }
    QComboBox* convenio2() const { return convenio2_; }
    QComboBox* grupo() const { return grupo_; }
    QListWidget* atendimentos() const { return atendimentos_; }
    // "&Tela" (or "&Impressora"): the choice is taken.
    void confirma();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void conferePrimeiraData();
    void buscaConvenio(QComboBox* campo);
    void carregaConsultas();

    const ui::ContextoJanela& contexto_;
    fb::Attachment& fatura_;
    data::MessageService& mensagens_;
    int limiteDias_;
    bool consultasLidas_ = false;
    GruposDoFiltro grupos_;
    QGroupBox* caixaDatas_ = nullptr;
    QLineEdit* data1_ = nullptr;
    QLineEdit* data2_ = nullptr;
    QComboBox* intervalo_ = nullptr;
    QGroupBox* caixaAtendimento_ = nullptr;
    QListWidget* atendimentos_ = nullptr;
    QGroupBox* caixaGrupo_ = nullptr;
    QComboBox* grupo_ = nullptr;
    QCheckBox* usaGrupo_ = nullptr;
    QGroupBox* caixaConvenio_ = nullptr;
    QComboBox* convenio1_ = nullptr;
    QComboBox* convenio2_ = nullptr;
    QGroupBox* caixaProcedimento_ = nullptr;
    QLineEdit* amb1_ = nullptr;
    QLineEdit* amb2_ = nullptr;
    QWidget* linhaConvenio2_ = nullptr;
    QWidget* linhaAmb2_ = nullptr;
    QWidget* linhaData2_ = nullptr;
};

}  // namespace sqlreports
