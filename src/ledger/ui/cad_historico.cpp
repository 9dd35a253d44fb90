/*
 * Edits one standard history at a time through JanelaRegistro, described by the historico table,
 * key, generator and text field. The key field stays read-only. The text is checked by
 * ConfereTexto before it is stored and reshaped by TextoExibido each time a record is shown. A
 * toolbar adds undo, cut, copy and paste for the text.
 */
#include "ledger/ui/cad_historico.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

#include "data/session/dados.h"
#include "ledger/historico_padrao.h"

namespace ledger {

namespace {

// Only the text is listed as an editable field; the key comes from the generator.
ui::DefinicaoRegistro definicao() {
    ui::DefinicaoRegistro d;
    d.tabela = historico::kTabela;
    d.chave = historico::kChave;
    d.gerador = historico::kGerador;
    d.campos = {historico::kTexto};
    return d;
}

}  // namespace

TCad_Historico::TCad_Historico(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaRegistro(definicao(), contexto.dados.contabil(), contexto, parent) {
    setWindowTitle(QStringLiteral("Cadastro de Historicos Padrão"));
    auto* layout = new QFormLayout(areaCampos());
    auto* codigo = new QLineEdit(areaCampos());
    codigo->setObjectName(QStringLiteral("w_") + historico::kChave);
    // The code is filled from the generator, so it is never typed.
    codigo->setReadOnly(true);
    texto_ = new QPlainTextEdit(areaCampos());
    texto_->setObjectName(QStringLiteral("w_") + historico::kTexto);
    layout->addRow(QStringLiteral("Codigo"), codigo);
    layout->addRow(QStringLiteral("Descrição do Historico"), texto_);
    // The toolbar is built before abre shows the first record.
    criaBarraDeTexto();
    abre();
}

void TCad_Historico::criaBarraDeTexto() {
    barra()->addSeparator();
    auto acao = [this](const QString& texto, const QString& dica, void (QPlainTextEdit::*slot)()) {
        QAction* a = barra()->addAction(texto, texto_, slot);
        a->setToolTip(dica);
        a->setStatusTip(dica);
        return a;
    };
    QAction* volta = acao(QStringLiteral("Volta"), QStringLiteral("Desfaz o ultimo comando"), &QPlainTextEdit::undo);
    // Volta starts disabled and then follows undoAvailable, so it is enabled only while the text
    // has something to undo.
    volta->setEnabled(false);
    connect(texto_, &QPlainTextEdit::undoAvailable, volta, &QAction::setEnabled);
    acao(QStringLiteral("Corta"), QStringLiteral("Apaga o item selecionado"), &QPlainTextEdit::cut);
    acao(QStringLiteral("Copia"), QStringLiteral("Copia seleção p/ area de transfêrencia"), &QPlainTextEdit::copy);
    acao(QStringLiteral("Cola"), QStringLiteral("Cola o conteúdo da area de transferência"), &QPlainTextEdit::paste);
}

QString TCad_Historico::confereCampos(const data::Registro& campos) const {
    return historico::ConfereTexto(campos.texto(historico::kTexto));
}

// Runs after a record is loaded, replacing the shown text with what TextoExibido makes of it.
void TCad_Historico::registroMostrado() { texto_->setPlainText(historico::TextoExibido(texto_->toPlainText())); }

}  // namespace ledger
