#pragma once

#include <QByteArray>
#include <QString>

namespace messaging {

// The text of a rich-text (RTF) body, as the suite's editors store messages: paragraphs and
// line breaks become "\n", tabs "\t", "\'hh" escapes are Windows-1252 characters, "\uN"
// Unicode ones; fonts, colours, styles, pictures and other hidden groups are left out. A body
// that is not RTF comes back as it is (decoded as UTF-8, or Windows-1252 when it is not valid UTF-8).
QString rtfParaTexto(const QByteArray& corpo);

}  // namespace messaging

namespace messaging {

// A stored message body (a text blob) as text to show: RTF bodies through rtfParaTexto, any
// other body as it is.
QString textoDaMensagem(const QString& mensagem);

}  // namespace messaging
