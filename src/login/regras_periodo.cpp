/*
 * Decides whether a user who is not the administrator may log in now, and which warnings to show.
 * verificaPeriodo first checks the expiry date against the server's date, and a refusal there ends
 * the check at once. It then checks the daily window against the workstation's time of day. The
 * helpers choose the contact sentence that ends each text, based on the Caminho the check runs on.
 */
#include "login/regras_periodo.h"

namespace login {

namespace {

// E and C have their own contact sentences; Codigo and P fall through to the sentence after the
// switch.
QString contato(Caminho caminho) {
    switch (caminho) {
    case Caminho::E: return QStringLiteral(". Qualquer dúvida: entre em contato com o TI");
    case Caminho::C: return QStringLiteral(". Qualquer dúvida: entre em contato com o Adminsitrador do Sistema");
    case Caminho::Codigo:
    case Caminho::P: break;
    }
    return QStringLiteral(". Qualquer dúvida: entre em contato com o CPD");
}

// The daily-window texts of a click say "com com".
QString contatoJanela(Caminho caminho) {
    if (caminho == Caminho::C)
        return QStringLiteral(". Qualquer dúvida: entre em contato com com o Adminsitrador do Sistema");
    return contato(caminho);
}

// Every field has two digits, so 7:05 becomes "07:05:00".
QString hora(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss")); }

}  // namespace

VerificacaoPeriodo verificaPeriodo(const UsuarioLogin& usuario, const QDateTime& horaServidor,
                                   const QTime& horaLocal, Caminho caminho) {
    VerificacaoPeriodo r;
    // The administrator skips every check and gets an empty result that is not refused.
    if (usuario.administrador()) return r;

    // An empty EXPIRA is the zero date of the suite's records: long past.
    const QDate expira = usuario.expira.value_or(QDate(1899, 12, 30));
    const QDate hoje = horaServidor.date();
    // The expiry day itself is refused: with EXPIRA on day 10, logins are refused from day 10 on,
    // and the window is never checked.
    if (hoje >= expira) {
        r.avisos << QStringLiteral("Seu acesso expirou. Entre em contato com o Administrador");
        r.recusado = true;
        return r;
    }
    // This only warns and still allows the login. With EXPIRA on day 15, days 10 to 14 warn,
    // because today plus 5 reaches 15.
    if (hoje.addDays(5) >= expira)
        r.avisos << QStringLiteral("Seu acesso expira em ") + expira.toString(QStringLiteral("dd/MM/yyyy")) +
                        contato(caminho);

    // With both times empty the window runs from 00:00 to 00:00, so any local time after midnight
    // is past its end and is refused.
    const QTime inicio = usuario.horaInicio.value_or(QTime(0, 0));
    const QTime fim = usuario.horaFim.value_or(QTime(0, 0));
    if (horaLocal < inicio) {
        r.avisos << QStringLiteral("Sua permissão de acesso inicia em ") + hora(inicio) + contatoJanela(caminho);
        r.recusado = true;
    } else if (horaLocal > fim) {
        const QString terminou = caminho == Caminho::Codigo ? QStringLiteral("Sua permissão de acesso terminou em ")
                                                             : QStringLiteral("Sua permissão de acesso terminou as ");
        r.avisos << terminou + hora(fim) + contatoJanela(caminho);
        r.recusado = true;
    }
    return r;
}

}  // namespace login
