#!/usr/bin/python3
"""A small SMTP server for the transport tests, built on aiosmtpd.

It listens on a loopback port (0 = any free port; the port actually bound is
written to the --ready file once the server accepts connections), records every
envelope as one JSON line in the --record file, offers STARTTLS (or TLS from the
first byte with --implicit-tls), checks AUTH against --user/--password, refuses
the recipients named with --refuse, and can misbehave on purpose: --die-after N
makes the process vanish when the (N+1)-th message starts, --stall-after N makes
it stop answering at that point, and --answer-delay-ms N makes it a slow server that
accepts each message N milliseconds after its data arrived. --require-starttls
answers every command before STARTTLS with 530, and --mail-reply / --rcpt-reply
give the answer to every MAIL FROM / RCPT TO. --refuse-reply gives the answer to the
recipients of --refuse and to every recipient of a --refuse-domain ("%s" stands for the
address; "550 5.7.1 <%s>: Relay access denied" makes it a server that relays to one
address or to a whole domain not), and --fqdn-helo refuses every
recipient after an EHLO name that is neither fully qualified nor an address literal, at
RCPT TO as Postfix does by default.
"""
import argparse
import asyncio
import json
import logging
import os
import re
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--ready", required=True, help="file that receives the bound port")
    p.add_argument("--record", required=True, help="JSON-lines file of accepted envelopes")
    p.add_argument("--sessions", help="file that receives one line per connection opened, per one closed "
                   "and per MAIL FROM received")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--implicit-tls", action="store_true")
    p.add_argument("--require-starttls", action="store_true")
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--auth-plaintext", action="store_true",
                   help="offer AUTH on an unencrypted connection too")
    p.add_argument("--refuse", action="append", default=[])
    p.add_argument("--refuse-domain", action="append", default=[],
                   help="every recipient of this domain gets the --refuse-reply")
    p.add_argument("--die-after", type=int, default=-1)
    p.add_argument("--stall-after", type=int, default=-1)
    p.add_argument("--answer-delay-ms", type=int, default=0)
    p.add_argument("--pipelining", action="store_true", help="name the PIPELINING extension")
    p.add_argument("--mail-reply", help="the answer to every MAIL FROM")
    p.add_argument("--rcpt-reply", help="the answer to every RCPT TO")
    p.add_argument("--refuse-reply", default="550 5.1.1 <%s>: Recipient address rejected",
                   help="the answer to a refused recipient; %%s is its address")
    p.add_argument("--fqdn-helo", action="store_true")
    p.add_argument("--smtputf8", action="store_true",
                   help="name SMTPUTF8 and take UTF-8 commands (else: 500 Error: strict ASCII mode)")
    return p.parse_args()


# What Postfix's reject_non_fqdn_helo_hostname lets pass: a name with a dot, or an
# address literal.
FQDN = re.compile(r"^[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+\.?$")
LITERAL = re.compile(r"^\[(\d{1,3}(\.\d{1,3}){3}|IPv6:[0-9A-Fa-f:.]+)\]$")


class Recorder:
    def __init__(self, args):
        self.args = args
        self.refused = {a.lower() for a in args.refuse}
        self.refused_domains = {d.lower() for d in args.refuse_domain}
        self.started = 0  # messages begun (MAIL FROM seen), over all connections

    def session(self, event):
        # Written when a connection ends, after everything it brought was handled: a
        # handler still waiting is cancelled with it and records nothing later.
        if self.args.sessions:
            with open(self.args.sessions, "a", encoding="utf-8") as f:
                f.write(event + "\n")
                f.flush()

    def write(self, entry):
        with open(self.args.record, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")
            f.flush()

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if self.args.pipelining:
            responses.insert(len(responses) - 1, "250-PIPELINING")
        return responses

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        # Seen before any misbehaviour: a client can tell its message reached the wire.
        self.session("mail")
        if self.args.die_after >= 0 and self.started >= self.args.die_after:
            os._exit(3)
        if self.args.stall_after >= 0 and self.started >= self.args.stall_after:
            await asyncio.sleep(3600)
        if self.args.mail_reply:
            return self.args.mail_reply
        self.started += 1
        # Commands sent together with MAIL are already waiting in the reader.
        reader = getattr(server, "_reader", None)
        envelope.pipelined = bool(getattr(reader, "_buffer", b""))
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        name = session.host_name or ""
        if self.args.fqdn_helo and not (FQDN.match(name) or LITERAL.match(name)):
            return "504 5.5.2 <%s>: Helo command rejected: need fully-qualified hostname" % name
        if self.args.rcpt_reply:
            return self.args.rcpt_reply
        if address.lower() in self.refused or address.rpartition("@")[2].lower() in self.refused_domains:
            return self.args.refuse_reply.replace("%s", address)
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.args.answer_delay_ms > 0:
            await asyncio.sleep(self.args.answer_delay_ms / 1000.0)
        content = envelope.original_content or b""
        ssl_object = server.transport.get_extra_info("ssl_object") if server.transport else None
        self.write({
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "data": content.decode("utf-8", "replace"),
            "peer_port": session.peer[1] if session.peer else 0,
            "tls": ssl_object.version() if ssl_object else "",
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else "",
            "pipelined": getattr(envelope, "pipelined", False),
            "helo": session.host_name or "",
            "mail_options": envelope.mail_options,
        })
        return "250 2.0.0 Message accepted"


def main():
    args = parse_args()
    # Failed handshakes are part of the tests; keep their tracebacks out of the output.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    recorder = Recorder(args)

    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and args.user is not None
              and auth_data.login.decode() == args.user
              and auth_data.password.decode() == (args.password or ""))
        if not ok:
            return AuthResult(success=False, handled=False)
        return AuthResult(success=True, auth_data=auth_data)

    class CountedSMTP(SMTP):
        def connection_made(self, transport):
            # STARTTLS makes the connection anew over the same one: that one is not counted.
            again = self.transport is not None and self._original_transport is not None
            super().connection_made(transport)
            if not again:
                recorder.session("opened")

        def connection_lost(self, error):
            was_open = self.transport is not None
            super().connection_lost(error)
            if was_open:
                recorder.session("closed")

    def factory():
        return CountedSMTP(
            recorder,
            hostname="mail.test",
            tls_context=None if args.implicit_tls else tls,
            require_starttls=args.require_starttls,
            authenticator=authenticator if args.user else None,
            auth_required=bool(args.user),
            auth_require_tls=not (args.auth_plaintext or args.implicit_tls),
            enable_SMTPUTF8=args.smtputf8,
            timeout=30,
        )

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, host=args.host, port=args.port,
        ssl=tls if args.implicit_tls else None))
    port = server.sockets[0].getsockname()[1]
    tmp = args.ready + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.replace(tmp, args.ready)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
