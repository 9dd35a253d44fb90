#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "data/common/navegar.h"
#include "ledger/consulta_lancamentos.h"
#include "ledger/edicao_lancamento.h"
#include "data/mascara_contabil.h"
#include "ui/barra_registro.h"
#include "ui/contexto_janela.h"
#include "ui/estado_registro.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace fb { class Attachment; }

namespace ledger {

class GradePartidas;

// The searches the entry page opens with F1: the search windows by default. Each answers the
// chosen key, or nothing when the user gave up.
struct ConsultasEntrada {
    std::function<std::optional<int>(QWidget* pai, int atual)> contaResumida;
    std::function<std::optional<int>(QWidget* pai)> centroCusto;
    std::function<std::optional<int>(QWidget* pai)> historicoPadrao;
    // The phrase to paste at the caret of a history field.
    std::function<std::optional<QString>(QWidget* pai)> frase;
};

// A question with one line of text ("Ir Para" / "Codigo..."): the typed text, or nothing.
using PerguntaTexto = std::function<std::optional<QString>(const QString& titulo, const QString& rotulo)>;

// Page "Lançamentos-F7": one posting at a time — its header, its lines, the totals of the
// posting and of its date — written through EdicaoLancamento, each change committed at once.
class PaginaEntradaLancamentos : public QWidget {
    Q_OBJECT
public:
    PaginaEntradaLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);
    ~PaginaEntradaLancamentos() override;

    int numero() const { return numero_; }
    ui::EstadoRegistro estado() const { return estado_; }
    // "Incluir", "Alterar", "Excluir", "Gravar", "Cancelar", "Primeiro", "Anterior", "Proximo",
    // "Ultimo", "VaiPara", "Auditoria", "Importado", "Cheque", "Protocolo".
    QAction* acao(const QString& nome) const { return barra_->acao(nome); }
    GradePartidas* grade() const { return grade_; }
    ledger::EdicaoLancamento& edicao() { return *edicao_; }

    void defineConsultas(ConsultasEntrada consultas) { consultas_ = std::move(consultas); }
    void definePergunta(PerguntaTexto pergunta) { pergunta_ = std::move(pergunta); }
    // The workstation's address and the program's version tag, stamped on the finance rows
    // the partial write-back changes.
    void defineEstacao(const QString& ip, const QString& versao);
    // The cost-centre range of the day totals (both empty: every cost centre).
    void defineFaixaCentros(std::optional<int> de, std::optional<int> ate);

    void incluir();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void navegar(data::Direcao direcao);
    void vaiParaNumero();
    void procura(ledger::CampoProcura campo);
    // Shows the posting `numero` (0 shows none).
    void mostra(int numero);

    // Lines.
    void novaLinha();
    bool gravaLinha(int linha);
    void cancelaLinha();
    void excluiLinha(int linha);
    void consultaNaGrade(int linha, int coluna);

signals:
    void lancamentoMostrado(int numero);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaCabecalho(QWidget* area);
    QWidget* montaTotais();
    QWidget* montaPartidas();
    void criaBarra();
    void mudaEstado(ui::EstadoRegistro estado);
    void atualizaTotais();
    void mostraSaldos(const ledger::Saldos& s, QLabel* debitos, QLabel* creditos, QLabel* diferenca);
    bool podeSair();
    ledger::CabecalhoLancamento cabecalhoDigitado() const;
    QDate dataDigitada() const;
    QDate dataDoLancamento() const;
    void aoSairDoHistoricoPadrao();
    void aoDigitarNaGrade(int linha, int coluna);
    void aoEnterNaGrade(int linha, int coluna);
    void aoMudarDeLinha(int linha, int anterior);
    void mostraAuditoria();
    void colaFrase(QPlainTextEdit* editor);
    void recusa(const QString& mensagem);
    bool executa(const std::function<void()>& acao);
    bool gradeEditavel() const;

    ui::ContextoJanela contexto_;
    fb::Attachment& contabil_;
    std::unique_ptr<ledger::EdicaoLancamento> edicao_;
    data::MascaraContabil mascara_;
    ConsultasEntrada consultas_;
    PerguntaTexto pergunta_;
    std::optional<int> centroDe_, centroAte_;

    int numero_ = 0;
    ui::EstadoRegistro estado_ = ui::EstadoRegistro::Navegando;
    QDate dataDoMostrado_;
    bool mudandoDeLinha_ = false;

    ui::BarraRegistro* barra_ = nullptr;
    QLabel* rotuloEstado_ = nullptr;
    QLineEdit* numeroEdit_ = nullptr;
    QLineEdit* dataEdit_ = nullptr;
    QPlainTextEdit* historicoEdit_ = nullptr;
    QLineEdit* historicoPadraoEdit_ = nullptr;
    QLineEdit* importadoEdit_ = nullptr;
    QLineEdit* loteEdit_ = nullptr;
    QLineEdit* documentoEdit_ = nullptr;
    QComboBox* tipoCombo_ = nullptr;
    QLineEdit* referenciaEdit_ = nullptr;
    QCheckBox* transferencia_ = nullptr;
    QCheckBox* encerramento_ = nullptr;
    QCheckBox* repeteHistorico_ = nullptr;
    QCheckBox* conservaData_ = nullptr;
    QList<QWidget*> camposCabecalho_;
    QLabel *debitosLanc_ = nullptr, *creditosLanc_ = nullptr, *diferencaLanc_ = nullptr;
    QLabel *debitosDia_ = nullptr, *creditosDia_ = nullptr, *diferencaDia_ = nullptr;
    GradePartidas* grade_ = nullptr;
    QPlainTextEdit* historicoLinha_ = nullptr;
};

}  // namespace ledger
