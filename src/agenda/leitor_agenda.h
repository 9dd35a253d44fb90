#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "agenda/lista_tarefas.h"
#include "data/fb/attachment.h"

class QThread;

namespace agenda {

// Reads the agenda's task lists off the GUI thread, on an attachment of its own (opened at
// the first read, never shared with the GUI's), one read at a time. Each view asks through
// its own channel; a read asked while an earlier one of the same channel is still running
// or waiting supersedes it: only the last one asked is delivered, through lida() or
// falhou(), on the thread that owns this object.
class LeitorAgenda : public QObject {
    Q_OBJECT
public:
    enum class Canal { Diario, Semanal, Mensal };

    explicit LeitorAgenda(fb::ConnectionParams params, QObject* parent = nullptr);
    // Waits for the read in flight (bounded by the attachment's own time) and drops it.
    ~LeitorAgenda() override;

    void pede(Canal canal, const FiltroAgenda& filtro);
    bool lendo() const { return thread_ != nullptr; }
    // The thread that ran the last read (null before the first).
    Qt::HANDLE threadDaUltimaLeitura() const { return ultimaThread_.load(); }

signals:
    void lida(agenda::LeitorAgenda::Canal canal, const std::vector<agenda::TarefaListada>& tarefas);
    void falhou(agenda::LeitorAgenda::Canal canal, const QString& mensagem);

private:
    void proxima();

    fb::ConnectionParams params_;
    std::unique_ptr<fb::Attachment> banco_;  // touched only by the read in flight
    std::map<Canal, FiltroAgenda> pendentes_;
    std::map<Canal, int> geracao_;
    QThread* thread_ = nullptr;
    std::atomic<Qt::HANDLE> ultimaThread_{nullptr};
};

}  // namespace agenda
