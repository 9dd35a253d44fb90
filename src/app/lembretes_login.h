#pragma once

#include <QDate>
#include <QString>

namespace fb { class Attachment; }

namespace app {

// The reminders shown right after login, in this order.

// Whether the user asked for the birthday reminder (USUARIOS.INFORME2 = "S").
bool querAniversariantes(fb::Attachment& fatura, int usuario);

// "Lembrete! Aniversariantes na data de hoje!..." listing the active users born on this day
// and month with their department; empty when nobody is.
QString lembreteAniversariantes(fb::Attachment& fatura, const QDate& hoje);

// Whether internal mail to the user is still unread (LIDA other than "S", or empty).
bool temCartasNaoLidas(fb::Attachment& fatura, int usuario);

// The one-shot message left for the user in OBSERVACAO ("Mensagem ao Usuário\r\r" + text),
// cleared in the same step so the next login shows nothing; empty when there is none.
QString tomaMensagemAoUsuario(fb::Attachment& fatura, int usuario);

}  // namespace app
