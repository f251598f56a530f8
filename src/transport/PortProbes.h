#pragma once
// Short looks at what a server's port speaks, for naming why a connection failed: a
// plain-text greeting where TLS was expected, or TLS where a plain greeting was awaited.
// Each opens a connection of its own, sends at most the client's part of a TLS handshake
// (never a credential), waits at most the time given and closes. Blocking: transport
// threads only, with libcurl set up.
#include <QByteArray>
#include <QString>

namespace PortProbes {
// The first line a plain connection to host:port receives without sending anything;
// empty when none comes within the wait.
QByteArray FirstPlainLine(const QString& host, int port, int waitMs);
// True when a TLS handshake with host:port succeeds within the wait.
bool SpeaksTls(const QString& host, int port, int waitMs);
}  // namespace PortProbes
