#pragma once

#include <QDialog>
#include <QVariant>
#include <exception>
#include <functional>

#include "data/session/cores_empresa.h"
#include "ui/consulta/consulta_sql.h"
#include "ui/consulta/contador_ocioso.h"
#include "ui/consulta/descritor_consulta.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace fb { class Attachment; }

namespace ui {
class GradeDados;
class ModeloDados;
}

namespace ui::consulta {

// The modal search list every search window is: a search edit that follows typing on an idle
// timer, the list, "&Ok" (or a double-click) to choose and a close button (or Esc). What the
// list is comes from a DescritorConsulta; the caller reads the chosen row's key afterwards.
class JanelaConsulta : public QDialog {
    Q_OBJECT
public:
    JanelaConsulta(DescritorConsulta descritor, fb::Attachment& banco, const data::CoresInterface& cores,
                   QWidget* parent = nullptr);
    ~JanelaConsulta() override;

    const DescritorConsulta& descritor() const { return descritor_; }
    // Where database errors go (the program's error handler); without one they are raised.
    void defineTrataErro(std::function<void(const std::exception&)> trata) { trataErro_ = std::move(trata); }

    // The text the list opens searched by (the search runs as soon as the window shows).
    void defineTextoInicial(const QString& texto) { textoInicial_ = texto; }
    // The row selected when the window shows, by its key (when the list holds it).
    void definePosicao(const QVariant& chave) { posicaoInicial_ = chave; }

    // The chosen row's key, or a null value when the list is empty.
    QVariant escolhido() const;
    // A column of the selected row.
    QVariant valorAtual(const QString& campo) const;

    // Reruns the list now with what is typed and ticked.
    void buscaAgora();

signals:
    // The list has just been run again (on showing, on a tick after typing, on a title click).
    void buscou();

public:

    QLineEdit* procura() const { return procura_; }
    GradeDados* grade() const { return grade_; }
    ModeloDados* modelo() const { return modelo_; }
    QCheckBox* buscaParcial() const { return parcial_; }
    QPlainTextEdit* funcao() const { return funcao_; }
    QLabel* rotuloBusca() const { return rotulo_; }
    void defineGrupo(GrupoContas grupo);

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // A column title was clicked.
    virtual void tituloClicado(int coluna);
    // The window is closing with `resultado` (timer already stopped).
    virtual void fechando(int /*resultado*/) {}

private:
    void montaTela();
    QWidget* criaGrupo();
    void tique();
    void moveLinha(int passo);
    void selecionaLinha(int linha);
    void mostraFuncao();
    PedidoConsulta pedido() const;
    void protegido(const std::function<void()>& acao);

    DescritorConsulta descritor_;
    fb::Attachment& banco_;
    data::CoresInterface cores_;
    std::function<void(const std::exception&)> trataErro_;
    ContadorOcioso contador_;
    QString textoInicial_;
    QVariant posicaoInicial_;
    QString ordemCampo_;
    bool descendente_ = false;
    GrupoContas grupo_ = GrupoContas::Tudo;

    QTimer* timer_ = nullptr;
    QLabel* rotulo_ = nullptr;
    QLineEdit* procura_ = nullptr;
    QCheckBox* parcial_ = nullptr;
    QButtonGroup* grupos_ = nullptr;
    GradeDados* grade_ = nullptr;
    ModeloDados* modelo_ = nullptr;
    QPlainTextEdit* funcao_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* fechar_ = nullptr;
};

}  // namespace ui::consulta
