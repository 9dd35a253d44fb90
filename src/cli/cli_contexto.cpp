/*
 * Gives each command state that is built on first use and then kept: the connection module on the
 * first sgbd(), and a logged-in session on the first login() or dados(). sgbd() loads the
 * configuration and builds TSGBD, sending its messages to stderr and reading the database key from
 * the terminal. login() builds a Dados session on that connection, takes the password from the
 * environment or the terminal, and runs the login service; the messages it collects become stderr
 * lines or a Falha. Options are found in the raw argument list by exact match. Password prompts
 * use /dev/tty with echo off and stop when a termination notice arrives.
 */
#include "cli/cli_contexto.h"

#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "app/ip_estacao.h"
#include "login/login_service.h"
#include "contabil_version.h"
#include "data/connection/caminhos.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/sgbd.h"
#include "data/ini_file.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"

namespace cli {

namespace {

// Boxes become lines on stderr; questions are answered No (nothing is asked on a terminal
// the user did not expect).
class MensagensNoTerminal : public data::MessageService {
public:
    void show(Kind, const QString& text) override { escreve(text); }
    bool ask(Kind, const QString& text) override {
        escreve(text);
        return false;
    }

private:
    // Carriage returns and line feeds become spaces, so one message is always one line on stderr.
    static void escreve(QString text) {
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
};

// What the login says, kept until it is known whether the login succeeded.
class MensagensDoLogin : public data::MessageService {
public:
    // Keeps every text shown or asked, in the order it arrived; login() treats the last one as the
    // reason for a refusal.
    void show(Kind, const QString& text) override { textos << text; }
    bool ask(Kind, const QString& text) override {
        textos << text;
        return false;
    }
    QStringList textos;
};

// Like escreve, but with a program prefix and runs of whitespace collapsed by simplified(), so
// "a\n\n  b" prints as "contabil-cli: a b".
void linhaNoTerminal(QString texto) {
    texto.replace(u'\r', u' ').replace(u'\n', u' ');
    std::fprintf(stderr, "contabil-cli: %s\n", texto.simplified().toUtf8().constData());
}

}  // namespace

Contexto::Contexto(QString configPath, int usuario, QStringList argumentos)
    : configPath_(std::move(configPath)), usuario_(usuario), argumentos_(std::move(argumentos)),
      mensagens_(std::make_unique<MensagensNoTerminal>()) {}

Contexto::~Contexto() = default;

// Gives nullopt until sgbd() has built the module, and for a name that matches no configured
// connection; the first connection with a matching name wins.
std::optional<QString> Contexto::localDoBanco(const QString& nome) const {
    if (!sgbd_) return std::nullopt;
    for (const data::ConexaoConfigurada& c : sgbd_->configuracao().conexoes)
        if (c.nome == nome) return c.local;
    return std::nullopt;
}

// Built once and cached. The config file is checked only when a path was given; with an empty
// path, TSGBD gets an empty configIni.
data::TSGBD& Contexto::sgbd() {
    if (sgbd_) return *sgbd_;
    if (!configPath_.isEmpty()) {
        QFileInfo info(configPath_);
        if (!info.exists()) throw Falha(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(configPath_));
        // A file that exists but cannot be read is a Falha, not a silent default.
        if (!data::IniFile::load(configPath_))
            throw Falha(QStringLiteral("Não foi possível ler o arquivo de configuração: %1").arg(configPath_));
    }
    data::TSGBD::Opcoes o;
    o.configIni = configPath_;
    o.mensagens = mensagens_.get();
    // TSGBD calls this when it needs the database key. With no terminal it gives nullopt;
    // otherwise the typed text is passed on as Latin-1 bytes.
    o.pedeChave = []() -> std::optional<QByteArray> {
        auto chave = leSenhaDoTerminal(QStringLiteral("Digite a Chave: "));
        if (!chave) return std::nullopt;
        return chave->toLatin1();
    };
    sgbd_ = std::make_unique<data::TSGBD>(o);
    // A termination requested while the module was being built means the main connection could not
    // be set up, so the command stops here.
    if (sgbd_->encerramentoPedido)
        throw Falha(QStringLiteral("O banco de dados principal (fatura) não pôde ser configurado."));
    return *sgbd_;
}

// Only a successful login is cached. A refusal throws before logado_ is set, so a later call
// repeats the whole login on a new Dados.
const UsuarioVerificado& Contexto::login() {
    if (logado_) return *logado_;
    data::TSGBD& bd = sgbd();
    fb::Attachment& fatura = bd.Fatura();
    // Without a config path, the config.ini located by localizaArquivoConfig is used; a missing or
    // unreadable file gives an empty IniFile instead of an error.
    const QString arquivoConfig = configPath_.isEmpty() ? data::localizaArquivoConfig(QStringLiteral("config.ini")) : configPath_;
    data::IniFile config = arquivoConfig.isEmpty() ? data::IniFile() : data::IniFile::load(arquivoConfig).value_or(data::IniFile());
    auto dados = std::make_unique<data::Dados>(fatura, bd.Contabil(), std::move(config), bd.xUserIni());
    // The session is started and its parameters loaded before the password is asked, so errors in
    // these steps come before any prompt.
    dados->inicia();
    dados->parametros().carrega(fatura);

    const QString senha = senhaDoUsuario(QStringLiteral("Senha do usuário %1: ").arg(usuario_));
    // A local collector stands in for the terminal messages during the login, so its texts can be
    // judged once the outcome is known.
    MensagensDoLogin mensagens;
    login::LoginService::Opcoes opcoes;
    opcoes.versao = QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION);
    opcoes.ip = app::ipDaEstacao(&dados->config());
    login::LoginService servico(*dados, mensagens, opcoes);
    const login::Desfecho desfecho = servico.loginDireto(usuario_, senha);
    if (desfecho != login::Desfecho::Sucesso || !servico.usuarioLogado()) {
        // Every message but the last goes out as it came; the last one is the refusal.
        if (mensagens.textos.isEmpty()) throw Falha(QStringLiteral("Acesso recusado."));
        // With texts {A, B, C}, A and B go to stderr and the Falha carries C.
        const QString motivo = mensagens.textos.takeLast();
        for (const QString& t : std::as_const(mensagens.textos)) linhaNoTerminal(t);
        throw Falha(motivo);
    }
    // Warnings of a good login (access expiring soon).
    for (const QString& t : std::as_const(mensagens.textos)) linhaNoTerminal(t);
    logado_ = UsuarioVerificado{servico.usuarioLogado()->codigo, servico.usuarioLogado()->nome};
    // The session moves into the Contexto only now, so dados() never returns the session of a
    // refused login.
    sessao_ = std::move(dados);
    return *logado_;
}

data::Dados& Contexto::dados() {
    login();
    return *sessao_;
}

// Only the first occurrence counts. With arguments {"listar", "--de", "01/01/2024"}, opcao("--de")
// finds index 1 and returns "01/01/2024". An option given as the last argument is a Falha, and the
// next value is taken as it is, even if it starts with "--".
std::optional<QString> Contexto::opcao(const QString& nome) const {
    int i = argumentos_.indexOf(nome);
    if (i < 0) return std::nullopt;
    if (i + 1 >= argumentos_.size()) throw Falha(QStringLiteral("A opção %1 precisa de um valor.").arg(nome));
    return argumentos_.at(i + 1);
}

bool Contexto::temOpcao(const QString& nome) const { return argumentos_.contains(nome); }

std::optional<QString> leSenhaDoTerminal(const QString& pergunta) {
    // The terminal is opened directly, so a redirected stdin or stdout does not affect the prompt;
    // without a controlling terminal the open fails and nullopt is returned.
    const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    const QByteArray texto = pergunta.toUtf8();
    const ssize_t escrito = ::write(fd, texto.constData(), static_cast<size_t>(texto.size()));
    (void)escrito;
    termios antes{};
    const bool temTermios = tcgetattr(fd, &antes) == 0;
    if (temTermios) {
        termios semEco = antes;
        semEco.c_lflag &= static_cast<tcflag_t>(~ECHO);
        // TCSAFLUSH also throws away input typed before the prompt, so it cannot become part of
        // the password.
        tcsetattr(fd, TCSAFLUSH, &semEco);
    }
    // The terminal and the termination notice are watched together, so a request to end is
    // not held up by a prompt nobody answers.
    const int aviso = encerramento::descritorDeAviso();
    QByteArray linha;
    bool completa = false;
    bool interrompido = false;
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {aviso, POLLIN, 0}};
        const int n = ::poll(fds, aviso >= 0 ? 2 : 1, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // The notice is checked before the terminal, so a pending termination wins even when input
        // is also ready.
        if (aviso >= 0 && (fds[1].revents & POLLIN)) {
            interrompido = true;
            break;
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char c = 0;
        const ssize_t lido = ::read(fd, &c, 1);
        if (lido < 0 && errno == EINTR) continue;
        if (lido <= 0) break;  // end of input
        if (c == '\n' || c == '\r') {
            completa = true;
            break;
        }
        linha.append(c);
        // Input stops at 511 bytes, which counts as a complete line; anything beyond that stays
        // unread on the terminal.
        if (linha.size() >= 511) {
            completa = true;
            break;
        }
    }
    // Echo is restored and a newline written (the user's Enter was not echoed) before any throw,
    // so an interruption also leaves the terminal usable.
    if (temTermios) tcsetattr(fd, TCSAFLUSH, &antes);
    const ssize_t fim = ::write(fd, "\n", 1);
    (void)fim;
    ::close(fd);
    if (interrompido) throw Interrompido();
    // Pressing Enter alone gives an empty string, not nullopt; nullopt means the input ended or
    // failed before any byte or line end was read.
    if (!completa && linha.isEmpty()) return std::nullopt;
    return QString::fromUtf8(linha);
}

// A non-empty CONTABIL_SENHA is used without touching the terminal; an empty one counts as unset.
QString senhaDoUsuario(const QString& pergunta) {
    const QByteArray ambiente = qgetenv("CONTABIL_SENHA");
    if (!ambiente.isEmpty()) return QString::fromUtf8(ambiente);
    auto digitada = leSenhaDoTerminal(pergunta);
    if (!digitada) throw Falha(QStringLiteral("Informe a senha na variável CONTABIL_SENHA ou em um terminal."));
    return *digitada;
}

// Each carriage return starts a new line: "A\rB" prints A and B on two lines, and an empty message
// prints one empty line.
void imprime(FILE* saida, const QString& mensagem) {
    for (const QString& linha : mensagem.split(u'\r')) std::fprintf(saida, "%s\n", linha.toUtf8().constData());
}

}  // namespace cli
