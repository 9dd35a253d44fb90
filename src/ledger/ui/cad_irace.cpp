/*
 * Keeps the SPED_IRACE institutions through JanelaCodigoTexto, with COD_ENT_REF as the code and
 * NOME as the description, reading and writing them through the irace functions.
 */
#include "ledger/ui/cad_irace.h"

#include <QLineEdit>
#include <QTableWidget>

#include "data/session/dados.h"

namespace ledger {

TCad_IRACE::TCad_IRACE(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaCodigoTexto(std::move(contexto), QStringLiteral("SPED_IRACE"), {QStringLiteral("COD_ENT_REF"), QStringLiteral("Codigo"), 2},
                        {QStringLiteral("NOME"), QStringLiteral("Descrição"), 60}, parent) {
    setWindowTitle(QStringLiteral("Instituições Responsáveis pela Administração do Cadastro das Entidades"));
    recarrega();
}

std::vector<QStringList> TCad_IRACE::leLinhas() {
    std::vector<QStringList> r;
    for (const auto& i : irace::lista(contexto().dados.contabil())) r.push_back({i.codigo, i.nome});
    return r;
}

QStringList TCad_IRACE::grava(bool inclusao, int i) {
    irace::Instituicao inst{codigo()->text(), nome()->text()};
    if (inclusao) irace::inclui(contexto().dados.contabil(), inst);
    else irace::altera(contexto().dados.contabil(), linha(i).value(0), inst);
    // The code returned to find the row is read after ConfereInstituicao, so it is in the form
    // that call leaves inst in.
    irace::ConfereInstituicao(inst);
    return {inst.codigo};
}

void TCad_IRACE::apaga(int i) { irace::exclui(contexto().dados.contabil(), linha(i).value(0)); }

}  // namespace ledger
