/*
 * Keeps the FRASESCONTABIL phrases through JanelaCodigoTexto, which supplies the code and phrase
 * fields and the grid. This class reads, writes and deletes the phrases through the frases
 * functions, passing the user in use on writes.
 */
#include "ledger/ui/cad_frases.h"

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

#include "data/session/dados.h"

namespace ledger {

TCad_Frases::TCad_Frases(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaCodigoTexto(std::move(contexto), QStringLiteral("FRASESCONTABIL"), {QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 5},
                        {QStringLiteral("FRASE"), QStringLiteral("Frase"), 200}, parent) {
    setWindowTitle(QStringLiteral("Cadastro de Frases"));
    // F2 is the shortcut for the go-to search.
    acao(QStringLiteral("VaiPara"))->setShortcut(QKeySequence(Qt::Key_F2));
    recarrega();
}

std::vector<QStringList> TCad_Frases::leLinhas() {
    std::vector<QStringList> r;
    for (const auto& f : frases::lista(contexto().dados.contabil())) r.push_back({f.codigo, f.frase});
    return r;
}

QStringList TCad_Frases::grava(bool inclusao, int i) {
    const frases::Frase f{codigo()->text(), frase()->text()};
    const int usuario = contexto().dados.usuarioEmUso();
    if (inclusao) frases::inclui(contexto().dados.contabil(), f, usuario);
    else frases::altera(contexto().dados.contabil(), linha(i).value(0), f, usuario);
    // The row is found again by the code as stored; a code not found gives an empty one.
    return {frases::localiza(contexto().dados.contabil(), f.codigo).value_or(frases::Frase{}).codigo};
}

void TCad_Frases::apaga(int i) { frases::exclui(contexto().dados.contabil(), linha(i).value(0)); }

}  // namespace ledger
