#!/usr/bin/python3
"""A small HTTP(S) server for the link check tests, on python's http.server.

Serves the files of --dir on a loopback port (0 = any free port; the port actually
bound is written to the --ready file once the server accepts connections), with TLS
when --cert and --key are given. Every request is recorded as one line
"METHOD PATH" in the --record file, in the order the requests arrived.
"""
import argparse
import functools
import http.server
import os
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    record = None

    def log_message(self, format, *args):  # quiet
        pass

    def _record(self):
        with open(self.record, "a", encoding="utf-8") as f:
            f.write(f"{self.command} {self.path}\n")

    def do_HEAD(self):
        self._record()
        super().do_HEAD()

    def do_GET(self):
        self._record()
        super().do_GET()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--dir", required=True)
    p.add_argument("--ready", required=True)
    p.add_argument("--record", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    args = p.parse_args()

    Handler.record = args.record
    handler = functools.partial(Handler, directory=args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    tmp = args.ready + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(tmp, args.ready)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
