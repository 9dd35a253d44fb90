#include "cli/cli_contexto.h"

#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

#include "data/connection/sgbd.h"
#include "data/ini_file.h"
#include "data/messages/message_service.h"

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
    static void escreve(QString text) {
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
};

}  // namespace

Contexto::Contexto(QString configPath, int usuario, QStringList argumentos)
    : configPath_(std::move(configPath)), usuario_(usuario), argumentos_(std::move(argumentos)),
      mensagens_(std::make_unique<MensagensNoTerminal>()) {}

Contexto::~Contexto() = default;

std::optional<QString> Contexto::localDoBanco(const QString& nome) const {
    if (!sgbd_) return std::nullopt;
    for (const data::ConexaoConfigurada& c : sgbd_->configuracao().conexoes)
        if (c.nome == nome) return c.local;
    return std::nullopt;
}

data::TSGBD& Contexto::sgbd() {
    if (sgbd_) return *sgbd_;
    if (!configPath_.isEmpty()) {
        QFileInfo info(configPath_);
        if (!info.exists()) throw Falha(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(configPath_));
        if (!data::IniFile::load(configPath_))
            throw Falha(QStringLiteral("Não foi possível ler o arquivo de configuração: %1").arg(configPath_));
    }
    data::TSGBD::Opcoes o;
    o.configIni = configPath_;
    o.mensagens = mensagens_.get();
    o.pedeChave = []() -> std::optional<QByteArray> {
        auto chave = leSenhaDoTerminal(QStringLiteral("Digite a Chave: "));
        if (!chave) return std::nullopt;
        return chave->toLatin1();
    };
    sgbd_ = std::make_unique<data::TSGBD>(o);
    if (sgbd_->encerramentoPedido)
        throw Falha(QStringLiteral("O banco de dados principal (fatura) não pôde ser configurado."));
    return *sgbd_;
}

const UsuarioVerificado& Contexto::login() {
    if (logado_) return *logado_;
    fb::Attachment& fatura = sgbd().Fatura();
    const QString senha = senhaDoUsuario(QStringLiteral("Senha do usuário %1: ").arg(usuario_));
    auto r = verificaCredenciais(fatura, usuario_, senha);
    if (auto* falha = std::get_if<FalhaDeLogin>(&r)) {
        if (*falha == FalhaDeLogin::UsuarioBloqueado)
            throw Falha(QStringLiteral("Usuário %1 bloqueado ou desativado.").arg(usuario_));
        throw Falha(QStringLiteral("Usuário ou senha inválidos."));
    }
    logado_ = std::get<UsuarioVerificado>(r);
    return *logado_;
}

std::optional<QString> Contexto::opcao(const QString& nome) const {
    int i = argumentos_.indexOf(nome);
    if (i < 0) return std::nullopt;
    if (i + 1 >= argumentos_.size()) throw Falha(QStringLiteral("A opção %1 precisa de um valor.").arg(nome));
    return argumentos_.at(i + 1);
}

bool Contexto::temOpcao(const QString& nome) const { return argumentos_.contains(nome); }

std::optional<QString> leSenhaDoTerminal(const QString& pergunta) {
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) return std::nullopt;
    std::fprintf(tty, "%s", pergunta.toUtf8().constData());
    std::fflush(tty);
    termios antes{};
    const int fd = fileno(tty);
    const bool temTermios = tcgetattr(fd, &antes) == 0;
    if (temTermios) {
        termios semEco = antes;
        semEco.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(fd, TCSAFLUSH, &semEco);
    }
    char buffer[512];
    const bool lido = std::fgets(buffer, sizeof buffer, tty) != nullptr;
    if (temTermios) tcsetattr(fd, TCSAFLUSH, &antes);
    std::fprintf(tty, "\n");
    std::fclose(tty);
    if (!lido) return std::nullopt;
    QString senha = QString::fromUtf8(buffer);
    while (senha.endsWith(u'\n') || senha.endsWith(u'\r')) senha.chop(1);
    return senha;
}

QString senhaDoUsuario(const QString& pergunta) {
    const QByteArray ambiente = qgetenv("CONTABIL_SENHA");
    if (!ambiente.isEmpty()) return QString::fromUtf8(ambiente);
    auto digitada = leSenhaDoTerminal(pergunta);
    if (!digitada) throw Falha(QStringLiteral("Informe a senha na variável CONTABIL_SENHA ou em um terminal."));
    return *digitada;
}

}  // namespace cli
