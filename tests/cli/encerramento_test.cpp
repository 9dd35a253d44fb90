// A termination request (a desktop logout, a system shutdown, Ctrl+C, a closed terminal) ends
// the program and contabil-cli while they wait for the user, with status 128 + signal: their
// own handling ran (the embedded database engine's would keep them running). Ending takes as
// long as detaching the databases; a program that did not end on its own would be stopped only
// after 20 s, past the time these tests wait.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_runner.h"

extern char** environ;

namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kEspera = 15000;  // ms

QProcessEnvironment ambiente(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("CONTABIL_SENHA");
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/dados");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Whether process `pid` has `arquivo` open.
bool temAberto(qint64 pid, const QString& arquivo) {
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == alvo) return true;
    return false;
}

// Waits up to `ms` for `pid` to end; its status, or -1 when it is still running.
int esperaFim(pid_t pid, int ms) {
    QElapsedTimer t;
    t.start();
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        if (t.elapsed() >= ms) return -1;
        QThread::msleep(20);
    }
}

class Encerramento : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        const SaidaCli init = rodaCli({"init"}, home_->path(), "adm");
        ASSERT_EQ(init.codigo, 0) << init.err.toStdString();
    }
    static void TearDownTestSuite() { delete home_; }
    static QString fatura() { return home_->path() + "/dados/contabil/fatura.fdb"; }
    static QTemporaryDir* home_;
};

QTemporaryDir* Encerramento::home_ = nullptr;

TEST_F(Encerramento, ProgramaComAJanelaDeLoginAbertaTerminaAoSinal) {
    for (int sinal : kSinais) {
        QProcess p;
        p.setProcessEnvironment(ambiente(home_->path()));
        p.start(CONTABIL_PATH, QStringList{});
        ASSERT_TRUE(p.waitForStarted(10000));
        // The login window opens once the main database is attached and the session loaded.
        QElapsedTimer t;
        t.start();
        while (!temAberto(p.processId(), fatura()) && t.elapsed() < 60000 && p.state() == QProcess::Running)
            QThread::msleep(50);
        ASSERT_TRUE(temAberto(p.processId(), fatura())) << p.readAllStandardError().toStdString();
        QThread::msleep(1500);
        ASSERT_EQ(p.state(), QProcess::Running) << "the program should wait at the login";

        ::kill(static_cast<pid_t>(p.processId()), sinal);
        const bool terminou = p.waitForFinished(kEspera);
        EXPECT_TRUE(terminou) << "signal " << sinal;
        if (!terminou) {
            p.kill();
            p.waitForFinished(10000);
            continue;
        }
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "signal " << sinal;
        EXPECT_EQ(p.exitCode(), 128 + sinal);
    }
    // Ended cleanly: the database opens again at once.
    EXPECT_EQ(rodaCli({"sessao"}, home_->path(), "adm").codigo, 0);
}

TEST_F(Encerramento, ContabilCliAguardandoASenhaTerminaAoSinal) {
    // The child's environment, prepared before fork (the child only calls exec).
    std::vector<std::string> variaveis;
    const QProcessEnvironment env = ambiente(home_->path());
    for (const QString& k : env.keys()) variaveis.push_back((k + "=" + env.value(k)).toStdString());
    std::vector<char*> envp;
    for (auto& v : variaveis) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string programa = CONTABIL_CLI_PATH;

    for (int sinal : kSinais) {
        int mestre = -1;
        const pid_t pid = forkpty(&mestre, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char* argv[] = {const_cast<char*>("contabil-cli"), const_cast<char*>("sessao"), nullptr};
            execve(programa.c_str(), argv, envp.data());
            _exit(127);
        }
        // Waits for the password prompt on the terminal.
        std::string visto;
        QElapsedTimer t;
        t.start();
        while (visto.find("Senha do usu") == std::string::npos && t.elapsed() < 60000) {
            pollfd fd{mestre, POLLIN, 0};
            if (poll(&fd, 1, 200) > 0) {
                char buf[256];
                const ssize_t n = read(mestre, buf, sizeof buf);
                if (n <= 0) break;
                visto.append(buf, static_cast<size_t>(n));
            }
        }
        ASSERT_NE(visto.find("Senha do usu"), std::string::npos) << visto;
        QThread::msleep(300);
        ASSERT_EQ(esperaFim(pid, 0), -1) << "contabil-cli should wait at the prompt";

        ::kill(pid, sinal);
        const int status = esperaFim(pid, kEspera);
        if (status == -1) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(mestre);
        ASSERT_NE(status, -1) << "signal " << sinal;
        EXPECT_TRUE(WIFEXITED(status)) << "signal " << sinal;
        EXPECT_EQ(WEXITSTATUS(status), 128 + sinal);
    }
}

}  // namespace
