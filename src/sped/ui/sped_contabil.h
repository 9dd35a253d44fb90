#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

#include "sped/gerador_ecd.h"
#include "ui/contexto_janela.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QThread;

namespace ui { class ListaCentrosCusto; }

namespace sped {

// The lines of a generated file for a read-only list view: only the visible rows are drawn,
// so a file of hundreds of thousands of lines shows at once.
class ModeloLinhas : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void define(std::shared_ptr<const std::vector<QByteArray>> linhas);
    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    std::shared_ptr<const std::vector<QByteArray>> linhas_;
};

// "Sped Contabil - Geração do Arquivo": the ECD of a period, built by a worker on its own
// attachment (progress through the seven steps, cancel), shown on the "Arquivo" tab, checked
// by the layout validator and saved only when it passes or the user, told the errors,
// chooses to save it anyway.
class TSpedContabil : public QWidget {
    Q_OBJECT
public:
    explicit TSpedContabil(ui::ContextoJanela contexto, QWidget* parent = nullptr);
    ~TSpedContabil() override;

    QDateEdit* inicial() const { return inicial_; }
    QDateEdit* final_() const { return final__; }
    QComboBox* tipo() const { return tipo_; }
    QLineEdit* arquivo() const { return arquivo_; }
    QLineEdit* finalidade() const { return finalidade_; }
    QLineEdit* nomeSignatario() const { return nome_; }
    QLineEdit* cpfSignatario() const { return cpf_; }
    QComboBox* qualificacao() const { return qualificacao_; }
    QPlainTextEdit* termo() const { return termo_; }
    QTabWidget* abas() const { return abas_; }
    QListView* visaoArquivo() const { return visao_; }
    QPlainTextEdit* listaErros() const { return erros_; }
    QProgressBar* progresso() const { return progresso_; }
    bool gerando() const { return thread_ != nullptr; }

    ParametrosEcd parametros() const;

public slots:
    void geraArquivo();  // "&Gera Arquivo"
    void cancela();

signals:
    // The generation ended: `gravado` when the file was saved.
    void geracaoConcluida(bool gravado);

private:
    void mostraPasso(PassoEcd passo, const QString& texto);
    void conclui(std::shared_ptr<ResultadoEcd> resultado, std::exception_ptr erro, const QString& caminho);
    void escolheArquivo();

    ui::ContextoJanela contexto_;
    QTabWidget* abas_ = nullptr;
    QDateEdit* inicial_ = nullptr;
    QDateEdit* final__ = nullptr;
    QComboBox* tipo_ = nullptr;
    QLineEdit* arquivo_ = nullptr;
    QLineEdit* finalidade_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QLineEdit* cpf_ = nullptr;
    QComboBox* qualificacao_ = nullptr;
    ui::ListaCentrosCusto* centros_ = nullptr;
    QPlainTextEdit* termo_ = nullptr;
    QListView* visao_ = nullptr;
    ModeloLinhas* modelo_ = nullptr;
    QPlainTextEdit* erros_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QPushButton* gera_ = nullptr;
    QPushButton* cancela_ = nullptr;
    QThread* thread_ = nullptr;
    std::atomic_bool cancelado_{false};
};

}  // namespace sped
