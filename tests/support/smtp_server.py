#!/usr/bin/python3
"""Local SMTP server for the mail tests (aiosmtpd), on 127.0.0.1 only.

Modes: "plain" (no TLS offered), "starttls" (STARTTLS offered and required) and "smtps"
(implicit TLS). Each accepted message is written to --saida as N.eml with the envelope
in N.env; recipients listed in --recusa are refused with 550. With --usuario/--senha the
server requires AUTH (over TLS only). Prints PRONTO when it accepts connections and stops
when its standard input closes.
"""
import argparse
import pathlib
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Caixa:
    def __init__(self, saida, recusados):
        self.saida = pathlib.Path(saida)
        self.recusados = {r.lower() for r in recusados}
        self.contador = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.recusados:
            return "550 5.1.1 Destinatario inexistente"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.contador += 1
        base = self.saida / str(self.contador)
        base.with_suffix(".eml").write_bytes(envelope.original_content or envelope.content)
        tls = session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None
        env = [f"from={envelope.mail_from}", f"tls={'S' if tls else 'N'}",
               f"auth={session.auth_data.login.decode() if session.authenticated else ''}"]
        env += [f"to={r}" for r in envelope.rcpt_tos]
        base.with_suffix(".env").write_text("\n".join(env) + "\n")
        return "250 Mensagem aceita"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, required=True)
    p.add_argument("--modo", choices=["plain", "starttls", "smtps"], default="plain")
    p.add_argument("--cert")
    p.add_argument("--chave")
    p.add_argument("--saida", required=True)
    p.add_argument("--recusa", action="append", default=[])
    p.add_argument("--usuario")
    p.add_argument("--senha")
    a = p.parse_args()

    contexto = None
    if a.modo != "plain":
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(a.cert, a.chave)

    kwargs = {}
    if a.usuario:
        def autentica(server, session, envelope, mechanism, auth_data):
            ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == a.usuario
                  and auth_data.password.decode() == a.senha)
            return AuthResult(success=ok, auth_data=auth_data if ok else None)
        kwargs.update(authenticator=autentica, auth_required=True, auth_require_tls=True)
    if a.modo == "starttls":
        kwargs.update(tls_context=contexto, require_starttls=True)

    controlador = Controller(Caixa(a.saida, a.recusa), hostname="127.0.0.1", port=a.porta,
                             ssl_context=contexto if a.modo == "smtps" else None,
                             server_hostname="localhost", **kwargs)
    controlador.start()
    print("PRONTO", flush=True)
    try:
        sys.stdin.read()
    finally:
        controlador.stop()


if __name__ == "__main__":
    main()
