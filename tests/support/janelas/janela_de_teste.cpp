/*
 * Fills in the fixture's session, window context and message readers. entra must run before
 * contexto, because contexto dereferences dados. The context's error handler records each
 * exception's text and, for Firebird errors, its code as well.
 */
#include "support/janelas/janela_de_teste.h"

#include "data/fb/fb_error.h"

namespace testing_support {

void JanelaDeTeste::entra(int usuario) {
    dados = std::make_unique<data::Dados>(fatura.att(), contabil.att());
    dados->defineUsuario(usuario);
}

ui::ContextoJanela JanelaDeTeste::contexto(const data::DireitoAcesso& direitos) {
    return {*dados, mensagens, direitos, [this](const std::exception& e) {
                erros << QString::fromUtf8(e.what());
                // Only FbError adds a code, so erros and codigosDeErro differ in length when other
                // exceptions occur.
                if (auto* fb = dynamic_cast<const fb::FbError*>(&e)) codigosDeErro.push_back(fb->code());
            }};
}

QStringList JanelaDeTeste::mostradas() const {
    QStringList r;
    for (const auto& m : mensagens.shown) r << m.text;
    return r;
}

QString JanelaDeTeste::ultima() const { return mensagens.shown.empty() ? QString() : mensagens.shown.back().text; }

}  // namespace testing_support
