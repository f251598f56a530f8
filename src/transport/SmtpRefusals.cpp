#include "transport/SmtpRefusals.h"

#include <QRegularExpression>

namespace SmtpRefusals {

Enhanced EnhancedCodeOf(int code, const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\A\\s*([245])\\.(\\d{1,3})\\.(\\d{1,3})(?=\\s|\\z)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return {};
    const int klass = match.captured(1).toInt();
    // The class repeats the reply code's first digit; anything else is no enhanced code.
    if (klass != code / 100) return {};
    return {klass, match.captured(2).toInt(), match.captured(3).toInt()};
}

namespace {
// Postfix's words for a refusal by a recipient restriction, whatever reason an access
// map or a policy service adds after them (that free text may name anything).
bool NamesRecipientRefusal(const QString& text) {
    static const QRegularExpression words(QStringLiteral("\\bRecipient address rejected\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

// Words that put the refusal on the connection: its HELO name, the client host (by name
// or by an address literal), the sender, a log-in or STARTTLS.
bool NamesSession(const QString& text) {
    static const QRegularExpression words(
        QStringLiteral("\\b(?:helo|ehlo)\\b|\\bclient\\b|\\bsender\\b|\\bauthenticat|"
                       "\\bauth\\b|\\blog-?in\\b|\\bstarttls\\b|\\[(?:\\d{1,3}\\.){3}\\d{1,3}\\]|\\[ipv6:"),
        QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

// A refusal to relay: "Relay access denied", "Unable to relay", "relaying denied".
bool NamesRelaying(const QString& text) {
    static const QRegularExpression words(QStringLiteral("\\brelay(?:ing)?\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

// An address in angle brackets ("<b@example.org>:"): the one the server speaks of.
bool NamesAnAddress(const QString& text) {
    static const QRegularExpression address(QStringLiteral("<[^<>@\\s]+@[^<>@\\s]+>"));
    return address.match(text).hasMatch();
}
}  // namespace

Subject OfRecipientRefusal(int code, const QString& text, bool addressNeedsUtf8) {
    if (code < 400) return Subject::Mailbox;  // the client's own refusal of an address it cannot ask for
    if (code == 530) return Subject::Session;
    if (NamesRecipientRefusal(text)) return Subject::Mailbox;
    if (NamesSession(text)) return Subject::Session;
    if (NamesRelaying(text)) return Subject::Relaying;
    if (addressNeedsUtf8) return Subject::Mailbox;
    const Enhanced enhanced = EnhancedCodeOf(code, text);
    if (enhanced.IsValid()) {
        if (enhanced.subject == 1 && (enhanced.detail == 7 || enhanced.detail == 8)) return Subject::Session;
        if (enhanced.subject == 5) return Subject::Session;  // the protocol: the client's commands, not an address
        if ((enhanced.subject == 1 && enhanced.detail != 0) || enhanced.subject == 2 ||
            (enhanced.subject == 4 && enhanced.detail == 1))
            return Subject::Mailbox;
    } else if (code >= 500 && code <= 504 && code != 501) {
        return Subject::Session;  // the protocol's own refusals
    }
    return NamesAnAddress(text) ? Subject::Mailbox : Subject::Unclear;
}

QString DomainOf(const QString& address) {
    const qsizetype at = address.lastIndexOf(u'@');
    return at < 0 ? QString() : address.mid(at + 1).trimmed().toLower();
}

}  // namespace SmtpRefusals
