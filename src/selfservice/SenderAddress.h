#pragma once
// The sender of a received mail: the bare address of the first mailbox of its From
// header, read with GMime's address parser. A display name never supplies it (in
// "victim@example.org <attacker@example.net>" the sender is the address in brackets).
// Only a header that GMime cannot read falls back to the first address the address
// pattern finds. A result that is not an address of the program's form is no address
// (the empty text), which the security rules refuse.
#include <QByteArray>
#include <QString>

QString SenderAddress(const QByteArray& fromHeader);
