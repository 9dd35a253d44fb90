/*
 * Shows the phrase list in a search window subclass that relabels the search box by the clicked
 * column. On closing, it copies the current row's phrase to the clipboard.
 */
#include "ui/consulta/consulta_frases.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

#include "data/session/dados.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/contexto_janela.h"

namespace ui::consulta {

namespace {

class JanelaFrases : public JanelaConsulta {
public:
    using JanelaConsulta::JanelaConsulta;
    QString frase;

protected:
    // An out-of-range column keeps the old label but still reaches the base handling.
    void tituloClicado(int coluna) override {
        if (coluna >= 0 && coluna < descritor().colunas.size())
            rotuloBusca()->setText(QStringLiteral("Buscar por ") + descritor().colunas[coluna].titulo);
        JanelaConsulta::tituloClicado(coluna);
    }
    void fechando(int) override {
        frase = valorAtual(QStringLiteral("FRASE")).toString().trimmed();
        if (!frase.isEmpty()) QApplication::clipboard()->setText(frase);
    }
};

}  // namespace

TConsultaFrases::TConsultaFrases(const ContextoJanela& contexto, QWidget* pai) : contexto_(contexto), pai_(pai) {}

int TConsultaFrases::ShowModal() {
    JanelaFrases janela(modoFrases(), contexto_.dados.contabil(), contexto_.dados.cores(), pai_);
    janela.defineTrataErro(contexto_.trataErro);
    const int r = janela.exec();
    // The clipboard was already set when the window closed; frase_ is kept only on OK.
    frase_ = r == 1 ? janela.frase : QString();
    return r == 1 && !frase_.isEmpty() ? 1 : 0;
}

}  // namespace ui::consulta
