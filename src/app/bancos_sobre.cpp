/*
 * Lists the seven databases in the about box's order, each label paired with the connection name
 * it is looked up under.
 */
#include "app/bancos_sobre.h"

#include "data/connection/sgbd.h"

namespace app {

std::vector<LinhaBanco> linhasBancos(const data::TSGBD& sgbd) {
    const std::pair<const char16_t*, const char*> ordem[] = {
        {u"Faturamento", "Fatura"}, {u"Almoxarifado", "Almoxa"}, {u"Patrimônio", "Patrim"}, {u"Financeiro", "Financeiro"},
        {u"Imagens", "Imagens"},    {u"Cep", "CEP"},             {u"Contábil", "Contabil"},
    };
    std::vector<LinhaBanco> linhas;
    for (auto [rotulo, nome] : ordem) {
        LinhaBanco l{QString::fromUtf16(rotulo), {}, {}};
        // An unconfigured name still yields a row, with location and state left empty.
        if (const data::ConexaoConfigurada* c = sgbd.configuracao().conexao(QString::fromLatin1(nome))) {
            if (c->presente) l.localizacao = c->local;
            // A negative or out-of-range tag leaves the state empty rather than indexing past
            // vBancoAtivo.
            if (c->tag >= 0 && static_cast<size_t>(c->tag) < sgbd.vBancoAtivo.size() &&
                sgbd.vBancoAtivo[static_cast<size_t>(c->tag)])
                l.estado = QStringLiteral("Ativo");
        }
        linhas.push_back(l);
    }
    return linhas;
}

}  // namespace app
