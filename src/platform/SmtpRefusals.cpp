#include "platform/SmtpRefusals.h"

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

Subject OfRecipientRefusal(int code, const QString& text) {
    if (code < 400) return Subject::Mailbox;  // the client's own refusal of an address it cannot ask for
    if (code == 530) return Subject::Session;
    const Enhanced enhanced = EnhancedCodeOf(code, text);
    if (!enhanced.IsValid()) return code >= 500 && code <= 504 && code != 501 ? Subject::Session : Subject::Unclear;
    switch (enhanced.subject) {
    case 1:
        if (enhanced.detail == 7 || enhanced.detail == 8) return Subject::Session;  // the sender's address
        return enhanced.detail == 0 ? Subject::Unclear : Subject::Mailbox;
    case 2: return Subject::Mailbox;
    default: return Subject::Session;
    }
}

}  // namespace SmtpRefusals
