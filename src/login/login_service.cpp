/*
 * Runs the login rules for the window and the command line: locating a user by code, checking the
 * access period and account state, verifying the password against the stored hash, the directory
 * or a fingerprint, counting wrong passwords in the user's row and, on success, taking over the
 * session. Every attempt funnels into tenta, which the window paths, loginDireto and the
 * fingerprint login call with different path values and flags. codigoConferido_ ties a code check
 * or direct login to the next attempt: a code equal to it is looked up by number, bypassing
 * normalizaCodigo.
 */
#include "login/login_service.h"

#include "login/codigo_usuario.h"
#include "login/repositorio_login.h"
#include "data/session/leitor_digital.h"
#include "data/session/parametros.h"
#include "login/valida_ldap.h"
#include "data/messages/message_service.h"
#include "login/verifica_credenciais.h"
#include "data/session/dados.h"

namespace login {

namespace {

QString textoDesativado(Caminho caminho) {
    // Only path C gets the longer wording.
    if (caminho == Caminho::C) return QStringLiteral("Usuário Desativado. Você não tem mais acesso ao sistema.");
    return QStringLiteral("Usuário Desativado");
}

QString textoBloqueado(Caminho caminho) {
    if (caminho == Caminho::C) return QStringLiteral("Usuário Bloqueado. Você não tem mais acesso ao sistema#");
    return QStringLiteral("Usuário Bloqueado. Você não tem mais acesso ao sistema");
}

bool emBranco(const QString& senha) { return senha.trimmed().isEmpty(); }

}  // namespace

LoginService::LoginService(data::Dados& dados, data::MessageService& mensagens, Opcoes opcoes)
    : dados_(dados), mensagens_(mensagens), opcoes_(std::move(opcoes)) {
    // Each default is filled only when the caller left the function empty; the server clock
    // captures this, so it must not outlive the instance.
    if (!opcoes_.horaServidor) opcoes_.horaServidor = [this] { return dados_.HoraServidor(); };
    if (!opcoes_.horaLocal) opcoes_.horaLocal = [] { return QTime::currentTime(); };
    if (!opcoes_.validaDiretorio) {
        // The directory settings are read once here and copied into the lambda; later config
        // changes are not seen.
        const login::ConfiguracaoLdap ldap = login::ConfiguracaoLdap::deConfig(dados_.config());
        opcoes_.validaDiretorio = [ldap](const QString& dominio, const QString& conta, const QString& senha) {
            return login::ValidaLDAP(dominio, conta, senha, ldap);
        };
    }
}

void LoginService::erro(const QString& texto) { mensagens_.show(data::MessageService::Kind::Error, texto); }
void LoginService::aviso(const QString& texto) { mensagens_.show(data::MessageService::Kind::Warning, texto); }

bool LoginService::mostraPeriodo(const UsuarioLogin& usuario, Caminho caminho) {
    const VerificacaoPeriodo periodo =
        verificaPeriodo(usuario, opcoes_.horaServidor(), opcoes_.horaLocal(), caminho);
    // Warnings are shown even when access is allowed; only the refusal flag decides the result.
    for (const QString& texto : periodo.avisos) aviso(texto);
    return !periodo.recusado;
}

ResultadoCodigo LoginService::verificaCodigo(const QString& digitado) {
    // A blank code does nothing and shows no message.
    if (digitado.trimmed().isEmpty()) return {Desfecho::Nada, std::nullopt};
    auto usuario = localizaUsuario(dados_.fatura(), normalizaCodigo(digitado.trimmed()));
    if (!usuario) {
        erro(kNaoEncontrado);
        return {Desfecho::FocoCodigo, std::nullopt};
    }
    if (usuario->bloqueado()) {
        erro(kCadastroBloqueado);
        return {Desfecho::FocoCodigo, usuario};
    }
    // A refused period cancels the window without recording the code.
    if (!mostraPeriodo(*usuario, Caminho::Codigo)) return {Desfecho::Cancela, usuario};
    // Recorded only after every check passes, so a later attempt with this code is looked up by
    // number.
    codigoConferido_ = usuario->codigo;
    return {Desfecho::FocoSenha, usuario};
}

Desfecho LoginService::tentaLogin(Caminho caminho, const QString& codigoDigitado, const QString& senha) {
    return tenta(caminho, codigoDigitado, senha, false);
}

Desfecho LoginService::loginDireto(int codigo, const QString& senha) {
    // Looked up by number only, without normalizaCodigo.
    const auto usuario = usuarioPorCodigo(dados_.fatura(), codigo);
    if (!usuario) {
        erro(kNaoEncontrado);
        return Desfecho::FocoCodigo;
    }
    if (usuario->bloqueado()) {
        erro(kCadastroBloqueado);
        return Desfecho::FocoCodigo;
    }
    codigoConferido_ = codigo;
    // The number passed equals codigoConferido_, so localizaParaTentativa reloads the same user.
    return tenta(Caminho::C, QString::number(codigo), senha, false);
}

std::optional<Desfecho> LoginService::recusaPorSituacao(const UsuarioLogin& usuario, Caminho caminho) {
    if (usuario.desativado()) {
        erro(textoDesativado(caminho));
        return Desfecho::Permanece;
    }
    if (usuario.bloqueado()) {
        erro(textoBloqueado(caminho));
        return Desfecho::Permanece;
    }
    return std::nullopt;
}

Desfecho LoginService::tenta(Caminho caminho, const QString& codigoDigitado, const QString& senha,
                             bool identidadeVerificada) {
    // A blank password stops path E silently and sends path P back to the password; path C goes on
    // and ends in senhaErrada, counting a miss.
    if (!identidadeVerificada && emBranco(senha)) {
        if (caminho == Caminho::E) return Desfecho::Nada;
        if (caminho == Caminho::P) return Desfecho::FocoSenha;
    }
    const auto usuario = localizaParaTentativa(codigoDigitado);
    if (!usuario) {
        erro(kNaoEncontrado);
        return Desfecho::FocoCodigo;
    }

    // A directory account is checked by the directory on every path, never by a stored password.
    if (!identidadeVerificada && usuario->usaDiretorio()) {
        // For a directory user a blank password is also a miss, counted like any wrong one.
        if (emBranco(senha) || !opcoes_.validaDiretorio(usuario->dominio(), usuario->conta(), senha))
            return senhaErrada(*usuario);
        identidadeVerificada = true;
    }
    // A refused period ends the program here, unlike the code check, which only cancels.
    if (!mostraPeriodo(*usuario, caminho)) return Desfecho::EncerraPrograma;
    // Blocked and deactivated users are refused before their password is looked at.
    if (auto recusa = recusaPorSituacao(*usuario, caminho)) return *recusa;

    if (!identidadeVerificada) {
        if (emBranco(senha)) return senhaErrada(*usuario);
        // Even with the user found, this check can still report a blocked or missing user, handled
        // below.
        const auto verificacao = verificaCredenciais(dados_.fatura(), usuario->codigo, senha);
        if (std::holds_alternative<FalhaDeLogin>(verificacao)) {
            // Only failures enter here; a verified user falls through to the final code check.
            switch (std::get<FalhaDeLogin>(verificacao)) {
            case FalhaDeLogin::SenhaInvalida: return senhaErrada(*usuario);
            case FalhaDeLogin::UsuarioBloqueado: erro(textoBloqueado(caminho)); return Desfecho::Permanece;
            case FalhaDeLogin::UsuarioInexistente: erro(kNaoEncontrado); return Desfecho::FocoCodigo;
            }
        }
    }

    // Enter logs in only when "Codigo" holds the user's own code (the code check writes it there).
    if (caminho == Caminho::E && codigoDigitado.trimmed() != QString::number(usuario->codigo)) return Desfecho::Nada;
    // Reached only after the period, the state and the identity have all passed.
    conclui(*usuario, caminho);
    return Desfecho::Sucesso;
}

std::optional<UsuarioLogin> LoginService::localizaParaTentativa(const QString& codigoDigitado) {
    const QString texto = codigoDigitado.trimmed();
    // Example: after a check found 123, "123" loads user 123 directly; "012345" goes through
    // normalizaCodigo and is looked up as "1234".
    if (codigoConferido_ && texto == QString::number(*codigoConferido_))
        return usuarioPorCodigo(dados_.fatura(), *codigoConferido_);
    return localizaUsuario(dados_.fatura(), normalizaCodigo(texto));
}

Desfecho LoginService::senhaErrada(const UsuarioLogin& usuario) {
    // Counted in the user's own row: misses typed against other codes, an earlier window and
    // an earlier run all count for this user only.
    vezes_ = contaSenhaErrada(dados_.fatura(), usuario.codigo, kTentativas,
                              {dados_.sistema(), opcoes_.versao, opcoes_.ip, QDateTime::currentDateTime()});
    // At ten misses two errors are shown, the second reading "restam 0 vezes". Example: a count of
    // 3 shows "restam 7 vezes" and clears the password.
    if (vezes_ >= kTentativas) {
        erro(kSenhaBloqueada);
        erro(senhaInvalida(kTentativas - vezes_));
        return Desfecho::EncerraPrograma;
    }
    erro(senhaInvalida(kTentativas - vezes_));
    return Desfecho::LimpaSenha;
}

void LoginService::conclui(const UsuarioLogin& usuario, Caminho caminho) {
    // The user's stored miss count is reset before the session changes.
    zeraSenhasErradas(dados_.fatura(), usuario.codigo);
    vezes_ = 0;
    // The password-change request holds only for "S"; the program bar is shown for any value
    // except "N", empty included.
    logado_ = UsuarioLogado{usuario.codigo, usuario.nome, usuario.solicitaSenha == QStringLiteral("S"),
                            usuario.barraProg != QStringLiteral("N")};
    // Re-authentication stops here, after the counter reset and logado_, leaving user, company and
    // connection mark as they were.
    if (opcoes_.reautenticacao) return;
    // Only the window paths E and P switch to the user's report company; path C, used by the
    // command line and the fingerprint, keeps the current one.
    if (caminho == Caminho::E || caminho == Caminho::P) {
        const QString empresa = data::LerConfigUsuario(dados_.fatura(), usuario.codigo, dados_.userIni(),
                                                        QStringLiteral("CodEmpresaRel"), QString(), dados_.sistema());
        if (!empresa.trimmed().isEmpty()) dados_.MudaEmpresa(empresa.trimmed().toInt());
    }
    dados_.defineUsuario(usuario.codigo);
    // The connection is marked only when the LogMarcacao parameter is "S".
    if (dados_.LerParametro(QStringLiteral("LogMarcacao")).trimmed() == QStringLiteral("S"))
        marcaConexao(dados_.fatura(), usuario.codigo);
}

ResultadoDigital LoginService::tentaLoginPorDigital(data::LeitorDigital& leitor) {
    // Every registered template is added to the reader's index on each call, before the device
    // opens.
    for (const auto& [usuario, modelo] : digitaisCadastradas(dados_.fatura())) leitor.adicionaAoIndice(modelo, usuario);
    if (!leitor.abreDispositivo()) {
        erro(QStringLiteral("Erro ao abrir dispositivo biométrico"));
        // A default result: Permanece with no user code.
        return {};
    }
    const auto capturada = leitor.captura();
    // The device is closed right after the capture, before identification, whether or not a finger
    // was read.
    leitor.fechaDispositivo();
    if (!capturada) {
        erro(QStringLiteral("Erro de execução"));
        return {};
    }
    const auto identificado = leitor.identifica(*capturada);
    if (!identificado) {
        erro(QStringLiteral("Erro ao identificar usuário"));
        return {};
    }
    // A finger matched to a code with no user row only warns.
    if (!usuarioPorCodigo(dados_.fatura(), *identificado)) {
        aviso(QStringLiteral("Digital de Usuário não identificada!"));
        return {};
    }
    codigoConferido_ = *identificado;
    // The verified identity skips the password and directory checks, but the period and the
    // blocked or deactivated state are still checked.
    return {tenta(Caminho::C, QString::number(*identificado), QString(), true), identificado};
}

}  // namespace login
