#!/usr/bin/env python3
"""Local HTTP(S) server for tests: answers GET requests from a table of canned replies and
records every request line, one per file, in the output folder. Prints PRONTO once it listens
and stops when its standard input closes."""
import argparse
import http.server
import json
import os
import ssl
import sys
import threading
import time


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, required=True)
    p.add_argument("--saida", required=True)
    p.add_argument("--respostas", required=True, help="JSON: path prefix -> [status, body, delay seconds]")
    p.add_argument("--cert")
    p.add_argument("--chave")
    a = p.parse_args()
    with open(a.respostas, encoding="utf-8") as f:
        respostas = json.load(f)
    contador = [0]
    trava = threading.Lock()

    class Tratador(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            with trava:
                contador[0] += 1
                n = contador[0]
            with open(os.path.join(a.saida, "%d.req" % n), "w", encoding="utf-8") as f:
                f.write(self.path)
            status, corpo, espera = 404, "", 0
            for prefixo, r in sorted(respostas.items(), key=lambda kv: -len(kv[0])):
                if self.path.startswith(prefixo):
                    status, corpo, espera = r[0], r[1], (r[2] if len(r) > 2 else 0)
                    break
            if espera:
                time.sleep(espera)
            dados = corpo.encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(dados)))
            self.end_headers()
            self.wfile.write(dados)

        def log_message(self, *args):
            pass

    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), Tratador)
    servidor.daemon_threads = True
    if a.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.minimum_version = ssl.TLSVersion.TLSv1_2
        ctx.load_cert_chain(a.cert, a.chave)
        servidor.socket = ctx.wrap_socket(servidor.socket, server_side=True)
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    print("PRONTO", flush=True)
    sys.stdin.read()
    servidor.shutdown()


if __name__ == "__main__":
    main()
