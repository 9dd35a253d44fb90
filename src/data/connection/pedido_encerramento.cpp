#include "data/connection/pedido_encerramento.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace encerramento {

namespace {

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t g_sinal = 0;
int g_descritorSinais = -1;      // signalfd of the blocked signals
int g_sinalPipe[2] = {-1, -1};   // a handler that ran anyway -> watcher
int g_avisoPipe[2] = {-1, -1};   // watcher -> whoever polls (never drained: stays readable)

struct Registro {
    std::mutex mutex;
    std::map<int, std::function<void(int)>> acoes;
    int proximo = 1;
    int sinal = 0;  // set under the mutex once the watcher saw the request
};

Registro& registro() {
    // Never destroyed: the watcher thread may still use it while the program exits.
    static Registro* r = new Registro;
    return *r;
}

sigset_t conjunto() {
    sigset_t s;
    sigemptyset(&s);
    for (int sinal : kSinais) sigaddset(&s, sinal);
    return s;
}

// Runs only when some thread unblocked the signals (a library may): it hands the signal to the
// watcher like the blocked path does.
void aoSinal(int s) {
    const char c = static_cast<char>(s);
    const ssize_t escrito = write(g_sinalPipe[1], &c, 1);
    (void)escrito;
}

bool nossoHandler(int s) {
    struct sigaction atual {};
    if (sigaction(s, nullptr, &atual) != 0) return false;
    return (atual.sa_flags & SA_SIGINFO) == 0 && atual.sa_handler == &aoSinal;
}

void poeHandlers() {
    for (int s : kSinais) {
        if (nossoHandler(s)) continue;
        struct sigaction acao {};
        acao.sa_handler = &aoSinal;
        acao.sa_mask = conjunto();
        acao.sa_flags = SA_RESTART;
        sigaction(s, &acao, nullptr);
    }
}

// The next request, waiting at most `ms` (-1: for ever): its signal, 0 when none came, -1 when
// there is nothing left to watch.
int proximoSinal(int ms) {
    pollfd fds[2] = {{g_descritorSinais, POLLIN, 0}, {g_sinalPipe[0], POLLIN, 0}};
    const int n = poll(fds, 2, ms);
    if (n < 0) return errno == EINTR ? 0 : -1;
    if (n == 0) return 0;
    if (fds[0].revents & POLLIN) {
        signalfd_siginfo info{};
        if (read(g_descritorSinais, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            return static_cast<int>(info.ssi_signo);
    }
    if (fds[1].revents & POLLIN) {
        char c = 0;
        if (read(g_sinalPipe[0], &c, 1) == 1) return static_cast<unsigned char>(c);
    }
    return 0;
}

void vigia(std::chrono::milliseconds prazo) {
    int s = 0;
    while (s == 0) s = proximoSinal(-1);
    if (s < 0) return;
    g_sinal = s;
    const char aviso = 1;
    const ssize_t escrito = write(g_avisoPipe[1], &aviso, 1);
    (void)escrito;
    {
        Registro& r = registro();
        std::lock_guard<std::mutex> trava(r.mutex);
        r.sinal = s;
        for (auto& [id, acao] : r.acoes) acao(s);
    }
    // The program now ends on its own; a second request, or the end of the delay, ends it at once.
    const auto limite = std::chrono::steady_clock::now() + prazo;
    for (;;) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        if (resta.count() <= 0) break;
        const int outro = proximoSinal(static_cast<int>(resta.count()));
        if (outro > 0) _exit(128 + outro);
        if (outro < 0) std::this_thread::sleep_for(resta);
    }
    _exit(128 + s);
}

bool criaPipe(int fds[2]) {
    if (pipe(fds) != 0) return false;
    for (int i = 0; i < 2; ++i) fcntl(fds[i], F_SETFD, FD_CLOEXEC);
    return true;
}

}  // namespace

void instala(std::chrono::milliseconds prazo) {
    static std::once_flag uma;
    std::call_once(uma, [prazo] {
        // Blocked here, before the program starts any thread, the signals stay blocked in every
        // thread started later (the database engine's included): none of them is interrupted
        // by the signal, and the watcher takes it from the signalfd.
        const sigset_t s = conjunto();
        pthread_sigmask(SIG_BLOCK, &s, nullptr);
        g_descritorSinais = signalfd(-1, &s, SFD_CLOEXEC);
        if (g_descritorSinais < 0 || !criaPipe(g_sinalPipe) || !criaPipe(g_avisoPipe)) {
            pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
            return;
        }
        std::thread(vigia, prazo).detach();
    });
    if (g_sinalPipe[1] >= 0) poeHandlers();
}

void reafirma() {
    if (g_sinalPipe[1] >= 0) poeHandlers();
}

int sinal() { return g_sinal; }

int descritorDeAviso() { return g_avisoPipe[0]; }

AoPedido::AoPedido(std::function<void(int)> acao) {
    Registro& r = registro();
    std::lock_guard<std::mutex> trava(r.mutex);
    id_ = r.proximo++;
    if (r.sinal != 0) acao(r.sinal);
    r.acoes.emplace(id_, std::move(acao));
}

AoPedido::~AoPedido() {
    Registro& r = registro();
    std::lock_guard<std::mutex> trava(r.mutex);
    r.acoes.erase(id_);
}

}  // namespace encerramento
