#pragma once
// Content transfer encodings for message bodies, made once per part in one pass and
// handed to the mail library ready-made (it then writes them as they are).
#include <QByteArray>

// Quoted-printable text (RFC 2045) with LF line ends: the input's LF line breaks stay
// hard line breaks; "=", control characters, bytes of 0x80 and above, and a space or
// tab at the end of a line become "=XX"; lines are at most 76 characters, longer ones
// are cut with soft breaks ("=" at the end of the line). An "F" that starts "From " at
// the start of a line is encoded too, so mailbox files cannot mangle the line. The
// output always ends with a line end (a soft break when the input did not).
QByteArray EncodeQuotedPrintable(const QByteArray& bytes);

// Base64 in lines of 76 characters, each ended by LF.
QByteArray EncodeBase64Lines(const QByteArray& bytes);
