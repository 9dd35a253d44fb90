#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

namespace messaging {

inline const QString kMensagemJaLida =
    QStringLiteral("Mensagem já Lida pelo Usuário. Não é Possivel a alteração ou Exclusão");
inline const QString kMensagemNaoEncontrada = QStringLiteral("Mensagem não encontrada entre as suas.");
inline const QString kMensagensEnviadas = QStringLiteral("Mensagens Enviadas com Sucesso!");
inline const QString kRodapeGrupo = QStringLiteral("Mensagens para Grupo");

// Who writes: the current user, the workstation and the program version stamped on the rows.
struct RemetenteCarta {
    int usuario = 0;
    QString ip;
    QString versao;
};

// One internal message (CARTA) with the other party's name: the sender's for a received
// message, the recipient's for a sent one.
struct Carta {
    int indice = 0;
    int de = 0;
    int para = 0;
    QString assunto;
    QString mensagem;
    QDateTime data;
    bool lida = false;
    QString nomeOutro;
};

struct ResultadoGrupo {
    int enviadas = 0;
    QStringList falhas;  // "code - reason" per recipient that got nothing
    // kMensagensEnviadas when every recipient got it; otherwise the count and the failures.
    QString mensagem() const;
};

// The internal mail between users. Every statement carries the current user's code, so a user
// reads, changes or marks only messages of their own: a message is read by its sender or its
// recipient, changed or withdrawn by its sender while unread, marked read by its recipient.
// Refusals are data::RegraViolada.
class CorreioInterno {
public:
    CorreioInterno(fb::Attachment& fatura, RemetenteCarta remetente);

    int envia(int para, const QString& assunto, const QString& mensagem);
    // To the chosen users of a department, or to all its active users when none is chosen;
    // the sender never writes to himself. A chosen user who is no longer an active member of
    // the department, or whose row fails, is reported and the others still get the message.
    ResultadoGrupo enviaParaGrupo(int depto, const std::vector<int>& escolhidos, const QString& assunto,
                                  const QString& texto);
    void altera(int indice, const QString& assunto, const QString& mensagem);
    void exclui(int indice);
    // Marks a received message read (or unread again); answers false when it is not the
    // user's.
    bool marcaLida(int indice, bool lida = true);
    std::optional<Carta> le(int indice);
    std::vector<Carta> recebidas(bool somenteNaoLidas = false);
    std::vector<Carta> enviadas();

    // Active users of a department (code, name), by name.
    std::vector<std::pair<int, QString>> membrosDoDepto(int depto);

private:
    void confereAlteravel(int indice);

    fb::Attachment& fatura_;
    RemetenteCarta remetente_;
};

}  // namespace messaging
