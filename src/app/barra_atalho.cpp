/*
 * Lists the shortcut bar's buttons in bar order, each tied either to a menu position or, for the
 * two messaging buttons, to an action name.
 */
#include "app/barra_atalho.h"

namespace app {

const std::vector<BotaoBarra>& botoesBarraAtalho() {
    // Built once, on the first call, into a function-local static whose reference stays valid for
    // the program's life.
    static const std::vector<BotaoBarra> botoes = [] {
        const QString cad = QStringLiteral("Cadastros");
        const QString rel = QStringLiteral("Relatórios");
        // A sub of -1 means no submenu level; {2, 4, 0} and {2, 4, 1} point at the first two
        // entries of the submenu at 2/4.
        return std::vector<BotaoBarra>{
            {cad, QStringLiteral("Plano de Contas"), PosicaoMenu{0, 0, -1}, {}},
            {cad, QStringLiteral("Lançamentos"), PosicaoMenu{0, 5, -1}, {}},
            {cad, QStringLiteral("Centro de Custos"), PosicaoMenu{0, 3, -1}, {}},
            {cad, QStringLiteral("Planejamento Orçamentário"), PosicaoMenu{0, 4, -1}, {}},
            {cad, QStringLiteral("Usuários"), PosicaoMenu{0, 7, -1}, {}},
            {cad, QStringLiteral("Ler Minhas Mensagens"), std::nullopt, kBotaoLerMensagens},
            {cad, QStringLiteral("Enviar Mensagens SMS"), std::nullopt, kBotaoEnviarSms},
            {rel, QStringLiteral("Listagem de Lançamentos"), PosicaoMenu{2, 0, -1}, {}},
            {rel, QStringLiteral("Balancete de Verificação"), PosicaoMenu{2, 4, 0}, {}},
            {rel, QStringLiteral("Balanço Patrimonial"), PosicaoMenu{2, 4, 1}, {}},
            {rel, QStringLiteral("Livro Diario"), PosicaoMenu{2, 1, -1}, {}},
            {rel, QStringLiteral("Livro Razão"), PosicaoMenu{2, 2, -1}, {}},
        };
    }();
    return botoes;
}

}  // namespace app
