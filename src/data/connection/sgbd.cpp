/*
 * Implements TSGBD. The constructor resolves the three ini paths, reads the connection
 * configuration and shows its startup messages. conexao and ContabilLeitura attach at first use
 * and cache each attachment in abertas_ until desconecta or destruction. Uncaught exceptions go
 * through ControleDeErroException into TrataErroBanco, whose reaction may show dialogs, diagnose a
 * lock or ask the program to end.
 */
#include "data/connection/sgbd.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "data/connection/caminhos.h"
#include "data/connection/diagnostico_trava.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/trata_erro_banco.h"
#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/messages/message_service.h"

namespace data {

ConexaoAusente::ConexaoAusente(const QString& nome)
    : std::runtime_error(QStringLiteral("O banco de dados %1 não está configurado nesta estação.").arg(nome).toStdString()) {}

namespace {

QString caminhoOuBusca(const QString& explicito, const QString& nome) {
    return explicito.isEmpty() ? localizaArquivoConfig(nome) : explicito;
}

}  // namespace

TSGBD::TSGBD(Opcoes opcoes) : opcoes_(std::move(opcoes)) {
    RecuperarErro = true;
    const QString configPath = caminhoOuBusca(opcoes_.configIni, QStringLiteral("config.ini"));
    userIniPath_ = caminhoOuBusca(opcoes_.userIni, QStringLiteral("user.ini"));
    // With no user.ini found, the path still points into the user config folder, so caminhoUserIni
    // is never empty; userIni_ then stays empty.
    if (userIniPath_.isEmpty()) userIniPath_ = QDir(pastaConfigUsuario()).filePath(QStringLiteral("user.ini"));
    if (auto u = IniFile::load(userIniPath_)) userIni_ = *u;
    const QString ajustesPath = caminhoOuBusca(opcoes_.ajustesIni, QStringLiteral("contabil.ini"));
    std::optional<IniFile> ajustes = ajustesPath.isEmpty() ? std::nullopt : IniFile::load(ajustesPath);
    std::optional<IniFile> config = configPath.isEmpty() ? std::nullopt : IniFile::load(configPath);
    // This is filled before the configuration is read because lerConfiguracaoSgbd and the trace
    // file location both use it.
    if (opcoes_.padroes.pastaDados.isEmpty()) opcoes_.padroes.pastaDados = pastaDadosPadrao();

    config_ = lerConfiguracaoSgbd(config ? &*config : nullptr, &userIni_, opcoes_.pedeChave,
                                  CipherSettings::fromIni(ajustes ? &*ajustes : nullptr), opcoes_.padroes);
    if (config_.rastrear) {
        QString arquivo = opcoes_.arquivoRastro.isEmpty()
                              ? QDir(opcoes_.padroes.pastaDados).filePath(QStringLiteral("sgbd-rastro.log"))
                              : opcoes_.arquivoRastro;
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        rastro_ = std::make_unique<QFile>(arquivo);
        // A trace file that cannot be opened turns tracing off without a message.
        if (!rastro_->open(QIODevice::Append | QIODevice::Text)) rastro_.reset();
    }
    for (const QString& m : config_.mensagens)
        if (opcoes_.mensagens) opcoes_.mensagens->show(MessageService::Kind::Information, m);
    // The main database could not be set, so the end is requested right away, after the messages
    // above.
    if (config_.encerrar) pedeEncerramento();
    ErroFinal = false;
}

TSGBD::~TSGBD() = default;

bool TSGBD::presente(const QString& nome) const {
    const ConexaoConfigurada* c = config_.conexao(nome);
    return c && c->presente;
}

bool TSGBD::conectado(const QString& nome) const {
    const ConexaoConfigurada* c = config_.conexao(nome);
    return c && abertas_.count(c->nome) > 0;
}

fb::Attachment& TSGBD::conexao(const QString& nome) {
    const ConexaoConfigurada* c = config_.conexao(nome);
    // An unknown name and a connection dropped by the configuration both raise ConexaoAusente.
    if (!c || !c->presente) throw ConexaoAusente(nome);
    // The cache is keyed by the configured name, not by the argument as written.
    auto it = abertas_.find(c->nome);
    if (it != abertas_.end()) return *it->second;
    fb::ConnectionParams p;
    p.location = c->local;
    p.user = c->usuario;
    p.password = c->senha;
    p.dialect = c->dialeto;
    p.name = c->nome;
    // If opening throws, nothing is cached and the flag stays false, so the next call tries again.
    auto att = fb::Attachment::open(p);
    // Attaching may have loaded the embedded engine, which puts in handlers of its own for the
    // termination signals.
    encerramento::reafirma();
    // Tracing covers every connection but the accounting one, whose statements are many.
    if (rastro_ && c->nome != QStringLiteral("Contabil"))
        att->setTrace([this](const QString& e) { rastreia(e); });
    // The tag must lie in 0..8, the size of vBancoAtivo.
    vBancoAtivo[static_cast<size_t>(c->tag)] = true;
    return *abertas_.emplace(c->nome, std::move(att)).first->second;
}

fb::Attachment& TSGBD::ContabilLeitura() {
    const ConexaoConfigurada* c = config_.conexao(QStringLiteral("Contabil"));
    if (!c || !c->presente) throw ConexaoAusente(QStringLiteral("Contabil"));
    // Embedded databases and configurations without a read-only user share the ordinary accounting
    // connection.
    if (config_.usuarioLeitura.isEmpty() || !localEmServidor(c->local)) return Contabil();
    // A key of its own keeps this attachment apart from the ordinary Contabil one; it gets no
    // trace and no vBancoAtivo flag.
    const QString nome = QStringLiteral("ContabilLeitura");
    auto it = abertas_.find(nome);
    if (it != abertas_.end()) return *it->second;
    fb::ConnectionParams p;
    p.location = c->local;
    p.user = config_.usuarioLeitura;
    p.password = config_.senhaLeitura;
    p.dialect = c->dialeto;
    // Errors raised on this attachment name Contabil as their connection, so diagnosticaTrava asks
    // that database.
    p.name = QStringLiteral("Contabil");
    auto att = fb::Attachment::open(p);
    encerramento::reafirma();
    return *abertas_.emplace(nome, std::move(att)).first->second;
}

void TSGBD::desconecta(const QString& nome) {
    const ConexaoConfigurada* c = config_.conexao(nome);
    if (!c) return;
    auto it = abertas_.find(c->nome);
    if (it == abertas_.end()) return;
    // Erasing destroys the attachment. The ContabilLeitura attachment, kept under its own key,
    // stays open.
    abertas_.erase(it);
    vBancoAtivo[static_cast<size_t>(c->tag)] = false;
}

void TSGBD::rastreia(const QString& evento) {
    if (!rastro_) return;
    // Each event is one timestamped line, flushed at once.
    rastro_->write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")) + evento + u'\n').toUtf8());
    rastro_->flush();
}

void TSGBD::pedeEncerramento() {
    encerramentoPedido = true;
    if (opcoes_.encerrarPrograma) opcoes_.encerrarPrograma();
}

void TSGBD::ControleDeErroException(const std::exception& e) {
    if (auto* db = dynamic_cast<const fb::FbError*>(&e)) {
        // RecuperarErro drops to false for every database error and is not restored here.
        RecuperarErro = false;
        TrataErroBanco(*db);
        return;
    }
    const QString message = QString::fromUtf8(e.what());
    if (mensagemSilenciada(message)) return;
    if (opcoes_.mensagens) opcoes_.mensagens->show(MessageService::Kind::Warning, message);
}

void TSGBD::TrataErroBanco(const fb::FbError& e) {
    if (rastro_) rastreia(QStringLiteral("error: %1 %2").arg(e.code()).arg(e.message()));
    const ErrorReaction reaction = data::TrataErroBanco(e.code(), e.message());
    // A lock conflict goes to diagnosticaTrava, which checks for the message service itself.
    if (reaction.consequence == ErrorReaction::Consequence::LockDiagnosis) {
        diagnosticaTrava(e);
        return;
    }
    if (!opcoes_.mensagens) return;
    const ErrorOutcome outcome = executaReacao(reaction, *opcoes_.mensagens);
    if (outcome.erroFinal) ErroFinal = true;
    if (outcome.terminate) pedeEncerramento();
}

void TSGBD::diagnosticaTrava(const fb::FbError& e) {
    auto transacao = transacaoDaMensagem(e.message());
    if (!transacao || !opcoes_.mensagens) return;
    // Transaction numbers belong to one database: ask the one that raised the conflict.
    const QString origem = presente(e.connection()) ? e.connection() : QStringLiteral("Fatura");
    std::optional<QString> endereco;
    // conexao may itself attach or throw; any failure just leaves the address out of the message.
    try {
        endereco = enderecoDaTransacao(conexao(origem), transacao->numero);
    } catch (const std::exception&) {
        endereco.reset();
    }
    opcoes_.mensagens->show(MessageService::Kind::Error, mensagemDeTrava(*transacao, endereco));
}

}  // namespace data
