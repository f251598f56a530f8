#!/usr/bin/python3
"""A small HTTP(S) server for the link check tests, on python's http.server.

Serves the files of --dir on a loopback port (0 = any free port; the port actually
bound is written to the --ready file once the server accepts connections), with TLS
when --cert and --key are given. Every request is recorded as one line
"METHOD PATH" in the --record file, in the order the requests arrived, and the
largest number of requests handled at the same time (from their arrival until their
answer begins) in the file --record + ".peak", and the number of requests finished
with in --record + ".answered".

Paths under "/_/" answer by rule instead of from the folder:
  /_/status/NNN[/...]     the status NNN, no body
  /_/once/NNN/NAME        NNN at the first request for NAME, 200 at every later one
  /_/slow/MS[/...]        200 after MS milliseconds

A path listed in the --answers file (JSON, read at each request, so answers may change
while the server runs) gets that answer instead of a file: {"/path": {"status": 200,
"body": "<base64>", "headers": [["Name", "value"]], "delay": seconds, "redirect":
"address"}}. A "Content-Length" among the headers replaces the real length (a body
shorter than announced is then cut off when the connection closes).
"""
import argparse
import base64
import functools
import http.server
import json
import os
import ssl
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    record = None
    lock = threading.Lock()
    running = 0
    peak = 0
    answered = 0
    seen = set()
    answers = None

    def log_message(self, format, *args):  # quiet
        pass

    def _record(self):
        with open(self.record, "a", encoding="utf-8") as f:
            f.write(f"{self.command} {self.path}\n")

    def _enter(self):
        with Handler.lock:
            self._running = True
            Handler.running += 1
            if Handler.running > Handler.peak:
                Handler.peak = Handler.running
                with open(self.record + ".peak", "w", encoding="utf-8") as f:
                    f.write(str(Handler.peak))

    def _stop_running(self):
        with Handler.lock:
            if getattr(self, "_running", False):
                self._running = False
                Handler.running -= 1

    def send_response(self, code, message=None):
        # A request counts as handled no longer once its answer goes out: its client may
        # send its next request the moment the answer arrives, before this thread runs on,
        # and on a busy machine the two overlapped here.
        self._stop_running()
        super().send_response(code, message)

    def _leave(self):
        self._stop_running()
        with Handler.lock:
            Handler.answered += 1
            with open(self.record + ".answered", "w", encoding="utf-8") as f:
                f.write(str(Handler.answered))

    def _answer(self, code):
        self.send_response(code)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def _by_rule(self):
        parts = self.path.split("/")
        if len(parts) < 4 or parts[1] != "_":
            return False
        rule, arg = parts[2], parts[3]
        if rule == "status":
            self._answer(int(arg))
        elif rule == "once":
            key = "/".join(parts[3:])
            with Handler.lock:
                first = key not in Handler.seen
                Handler.seen.add(key)
            self._answer(int(arg) if first else 200)
        elif rule == "slow":
            time.sleep(int(arg) / 1000.0)
            self._answer(200)
        else:
            return False
        return True

    def _scripted(self, with_body):
        if not self.answers or not os.path.exists(self.answers):
            return False
        with open(self.answers, encoding="utf-8") as f:
            answers = json.load(f)
        answer = answers.get(self.path)
        if answer is None:
            return False
        time.sleep(answer.get("delay", 0))
        body = base64.b64decode(answer.get("body", ""))
        redirect = answer.get("redirect")
        status = answer.get("status", 302 if redirect else 200)
        self.send_response(status)
        headers = answer.get("headers", [])
        names = {name.lower() for name, _ in headers}
        if redirect:
            self.send_header("Location", redirect)
        for name, value in headers:
            self.send_header(name, value)
        if "content-length" not in names:
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if with_body:
            self.wfile.write(body)
            self.wfile.flush()
        self.close_connection = True
        return True

    def do_HEAD(self):
        self._record()
        self._enter()
        try:
            if not self._scripted(False) and not self._by_rule():
                super().do_HEAD()
        finally:
            self._leave()

    def do_GET(self):
        self._record()
        self._enter()
        try:
            if not self._scripted(True) and not self._by_rule():
                super().do_GET()
        finally:
            self._leave()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--dir", required=True)
    p.add_argument("--ready", required=True)
    p.add_argument("--record", required=True)
    p.add_argument("--answers")
    p.add_argument("--cert")
    p.add_argument("--key")
    args = p.parse_args()

    Handler.record = args.record
    Handler.answers = args.answers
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
