#pragma once
// The subject of a received mail turned into the text on which commands and returned
// mails are recognised. Two layers are undone, in this order:
// 1. encoded words (RFC 2047), one by one, each in its own character set and encoding;
//    ordinary text around them stays as it is, and only the white space between two
//    adjacent encoded words disappears; a word that cannot be decoded stays as it stands;
// 2. the command layer: when "#!" begins the subject or follows only reply or forward
//    prefixes ("Re:", "Fwd:", "Fw:", "AW:", "WG:", any letter case, repeated), the text
//    after it is Base64 (characters outside the alphabet ignored, so folded subjects
//    survive) of UTF-8 (invalid sequences become U+FFFD; NUL survives).
// Line breaks are removed before and after decoding, so the result holds none.
#include "selfservice/CommandMailInfo.h"

#include <QByteArray>
#include <QString>

namespace SubjectDecoding {
// Only the encoded words of a raw header text (line breaks removed first).
QString DecodeEncodedWords(const QByteArray& raw);
// The command layer of an already word-decoded subject; the subject unchanged when it
// has none.
QString DecodeCommandLayer(const QString& subject);
// Both layers.
QString Decode(const QByteArray& raw);
}  // namespace SubjectDecoding

// Stores the decoded subject in the mail's record.
void DecodeMailSubject(const QByteArray& subject, CommandMailInfo& info);
