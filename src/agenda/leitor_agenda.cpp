/*
 * Runs one task-list read at a time on a QThread. pendentes_ keeps the latest waiting filter per
 * channel, and geracao_ keeps a request counter per channel. pede bumps the counter and replaces
 * the waiting filter; proxima starts the next waiting read when no thread is running. When a
 * thread finishes, a handler on this object's thread clears thread_, delivers the result only if
 * no newer request came on that channel, and then starts the next read.
 */
#include "agenda/leitor_agenda.h"

#include <QThread>
#include <exception>

namespace agenda {

namespace leitor_agenda_aux {

// Shared through a shared_ptr by the worker and the finished handler. An empty erro means the read
// succeeded.
struct Resultado {
    std::vector<TarefaListada> tarefas;
    QString erro;
};

}  // namespace leitor_agenda_aux

LeitorAgenda::LeitorAgenda(fb::ConnectionParams params, QObject* parent) : QObject(parent), params_(std::move(params)) {}

LeitorAgenda::~LeitorAgenda() {
    if (thread_) {
        // Disconnecting first keeps the finished handler from running on this destroyed object.
        // wait() blocks until the read returns.
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
    }
}

void LeitorAgenda::pede(Canal canal, const FiltroAgenda& filtro) {
    ++geracao_[canal];
    pendentes_[canal] = filtro;
    if (!thread_) proxima();
}

void LeitorAgenda::proxima() {
    using namespace leitor_agenda_aux;
    if (thread_ || pendentes_.empty()) return;
    // The map is ordered by enum value, so when several channels wait, Diario runs first and then
    // Semanal.
    const Canal canal = pendentes_.begin()->first;
    const FiltroAgenda filtro = pendentes_.begin()->second;
    pendentes_.erase(pendentes_.begin());
    // The finished handler compares this counter with the one current when the thread ends.
    const int geracao = geracao_[canal];
    auto resultado = std::make_shared<Resultado>();
    thread_ = QThread::create([this, filtro, resultado] {
        ultimaThread_.store(QThread::currentThreadId());
        try {
            if (!banco_) banco_ = fb::Attachment::open(params_);
            resultado->tarefas = listaTarefas(*banco_, filtro);
        } catch (const std::exception& e) {
            banco_.reset();  // a broken attachment is opened again at the next read
            resultado->erro = QString::fromUtf8(e.what());
        }
    });
    connect(thread_, &QThread::finished, this, [this, canal, geracao, resultado] {
        // deleteLater is used because the thread object is still emitting finished.
        thread_->deleteLater();
        thread_ = nullptr;
        // A read asked since on the same channel makes this one stale: its result is dropped.
        if (geracao == geracao_[canal]) {
            if (resultado->erro.isEmpty()) emit lida(canal, resultado->tarefas);
            else emit falhou(canal, resultado->erro);
        }
        proxima();
    });
    thread_->start();
}

}  // namespace agenda
