#pragma once

#include <chrono>
#include <functional>

// Termination requests: SIGTERM (a desktop logout, a system shutdown, `kill`), SIGINT (Ctrl+C)
// and SIGHUP (the terminal went away). instala() blocks them before the program starts any
// thread, so they stay blocked in every thread (the database engine's included) and no thread is
// interrupted by them; a watcher thread takes them from a signalfd and runs what the program
// registered (post "quit" to the event loop), so the program ends on its own terms: what is open
// is rolled back by the destructors, the databases are detached and the program exits.
//
// The embedded database engine installs handlers of its own for some of these signals when it
// loads, and they keep the program running. Should a thread unblock the signals, the handlers
// of this program hand the signal to the watcher too: reafirma() puts them back after each new
// attachment. Child processes would inherit the blocked signals: the program starts none.
//
// Should the program still be running `prazo` after the request (a statement that does not
// end, a window that will not close), it ends at once with status 128 + signal; a second
// request ends it at once too. The database survives this: what was not committed is discarded
// when it is next opened.
namespace encerramento {

// Call first thing in main, before anything starts a thread.
void instala(std::chrono::milliseconds prazo = std::chrono::seconds(20));
// Puts this program's handlers back if something replaced them (call after attaching a database).
void reafirma();

// The signal that asked the program to end; 0 while none did.
int sinal();
inline bool pedido() { return sinal() != 0; }
// Exit status for a program ended by a request: 128 + signal.
inline int codigoDeSaida() { return 128 + sinal(); }

// A file descriptor that becomes readable (and stays so) once a request arrived: for poll()
// where the program waits on a terminal. -1 before instala().
int descritorDeAviso();

// Something to do when a request arrives, registered for as long as the object lives. It runs on
// the watcher thread (or at once, when a request already arrived), so it must only hand the
// request over (post to the event loop); it never runs after the object is destroyed.
class AoPedido {
public:
    explicit AoPedido(std::function<void(int sinal)> acao);
    ~AoPedido();
    AoPedido(const AoPedido&) = delete;
    AoPedido& operator=(const AoPedido&) = delete;

private:
    int id_;
};

}  // namespace encerramento
