#pragma once
// Header values written by the message builder itself, already folded: the mail
// library's own encoder splits encoded words in a way that it cannot read back and
// leaves long words unfolded.
//
// A value that is plain ASCII text (single blanks between words, no "=?", every word
// fitting on a line) is written as it stands and folded at blanks. Any other value is
// written whole as RFC 2047 encoded words ("Q" encoding of UTF-8, each word holding
// whole characters, at most 75 characters long, each on a line of its own), which
// every reader decodes back to exactly the text given. No line is longer than 78
// characters. The result is the raw value that follows "Name:": it begins with a
// blank and every line ends with a line feed.
#include <QByteArray>
#include <QString>

// An unstructured header (Subject, Organization).
QByteArray FoldedHeaderText(const QString& headerName, const QString& text);

// A mailbox with a display name: the name as atoms, a quoted string or atoms and
// encoded words on one line (when it is too long for a line: encoded words only),
// then the address (already in its written form) in angle brackets.
QByteArray FoldedMailbox(const QString& headerName, const QString& displayName, const QByteArray& address);

// Longest encoded word and longest header line written.
inline constexpr int kMaxEncodedWord = 75;
inline constexpr int kMaxHeaderLine = 78;
