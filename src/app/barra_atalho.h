#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/posicao_menu.h"

namespace app {

inline const QString kBotaoLerMensagens = QStringLiteral("LerMensagens");
inline const QString kBotaoEnviarSms = QStringLiteral("EnviarSMS");

// One button of the shortcut bar: it acts as a menu item (and follows that item's enabled
// state) or, for the two messaging buttons, runs its own action.
struct BotaoBarra {
    QString pagina;  // "Cadastros" or "Relatórios"
    QString dica;
    std::optional<PosicaoMenu> item;
    QString acao;
};

const std::vector<BotaoBarra>& botoesBarraAtalho();

}  // namespace app
