#include "selfservice/CommandRecognition.h"

#include "mail/CommandTokens.h"

#include <QSet>

namespace CommandRecognition {
namespace {
const QString kSubscribe = QStringLiteral("#!*SubscribeList*");
const QString kEdit = QStringLiteral("#!*EditProfile**");

// A pattern "#!*<Name>*(.+)**$": the captured text, when the subject holds it.
std::optional<QString> EndingListCommand(const QString& subject, const QString& name) {
    const QString prefix = QStringLiteral("#!*") + name + u'*';
    if (!subject.endsWith(QLatin1String("**"))) return std::nullopt;
    const qsizetype start = subject.indexOf(prefix, 0, Qt::CaseInsensitive);
    if (start < 0) return std::nullopt;
    const qsizetype begin = start + prefix.size();
    const qsizetype end = subject.size() - 2;
    if (end < begin + 1) return std::nullopt;
    return subject.mid(begin, end - begin);
}

// "#!*<Name>**$", or "#!*<Name>*<token>**$" with a token of letters and digits.
std::optional<QString> EndingProfileCommand(const QString& subject, const QString& name) {
    const QString prefix = QStringLiteral("#!*") + name + u'*';
    if (!subject.endsWith(u'*')) return std::nullopt;
    const qsizetype start = subject.lastIndexOf(prefix, -1, Qt::CaseInsensitive);
    if (start < 0) return std::nullopt;
    const qsizetype begin = start + prefix.size();
    const qsizetype end = subject.size() - 1;
    if (end < begin) return std::nullopt;
    const QString middle = subject.mid(begin, end - begin);
    if (middle.isEmpty()) return QString();
    // "*<token>*" before the closing asterisk.
    if (!middle.endsWith(u'*') || middle.size() < 2) return std::nullopt;
    const QString token = middle.chopped(1);
    for (const QChar c : token)
        if (!(c.unicode() < 128 && c.isLetterOrNumber())) return std::nullopt;
    return token;
}

void SplitLabelAndToken(const QString& captured, Recognized* out) {
    const qsizetype star = captured.lastIndexOf(u'*');
    if (star < 0) {
        out->label = captured;
        return;
    }
    out->label = captured.left(star);
    out->token = captured.mid(star + 1);
}

bool IsAddressCharacter(QChar c) {
    switch (c.unicode()) {
    case '\'': case ',': case '|': case '@': case '<': case '>':
    case ' ': case '\t': case '\n': case '\r': case '\f': case '\v':
        return false;
    default:
        return true;
    }
}

bool IsWordCharacter(const QString& text, qsizetype i) {
    if (i < 0 || i >= text.size()) return false;
    const char16_t c = text.at(i).unicode();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBoundary(const QString& text, qsizetype i) { return IsWordCharacter(text, i - 1) != IsWordCharacter(text, i); }
}  // namespace

Recognized Recognize(const QString& subject) {
    Recognized out;
    // SubscribeList: "#!\*SubscribeList\*(.+)\*\*(.*)$" — the label ends at the last "**".
    if (const qsizetype start = subject.indexOf(kSubscribe, 0, Qt::CaseInsensitive); start >= 0) {
        const qsizetype begin = start + kSubscribe.size();
        const qsizetype stars = subject.lastIndexOf(QLatin1String("**"));
        if (stars >= begin + 1) {
            out.kind = CommandMailKind::SubscribeList;
            out.label = subject.mid(begin, stars - begin);
            out.parameters = subject.mid(stars + 2);
            return out;
        }
    }
    if (auto captured = EndingListCommand(subject, QStringLiteral("RemoveFromList"))) {
        out.kind = CommandMailKind::RemoveFromList;
        SplitLabelAndToken(*captured, &out);
        return out;
    }
    if (auto token = EndingProfileCommand(subject, QStringLiteral("ShowProfile"))) {
        out.kind = CommandMailKind::ShowProfile;
        out.token = *token;
        return out;
    }
    if (const qsizetype start = subject.indexOf(kEdit, 0, Qt::CaseInsensitive);
        start >= 0 && start + kEdit.size() < subject.size()) {
        out.kind = CommandMailKind::EditProfile;
        out.parameters = subject.mid(start + kEdit.size());
        return out;
    }
    if (auto token = EndingProfileCommand(subject, QStringLiteral("DeleteProfile"))) {
        out.kind = CommandMailKind::DeleteProfile;
        out.token = *token;
        return out;
    }
    for (const CommandMailKind kind : {CommandMailKind::ConfirmOptIn, CommandMailKind::ConfirmOptOut}) {
        if (auto captured = EndingListCommand(subject, CommandMailKindName(kind))) {
            out.kind = kind;
            SplitLabelAndToken(*captured, &out);
            return out;
        }
    }
    static const QLatin1String bounceWords[] = {
        QLatin1String("undelivered mail"), QLatin1String("returned to sender"), QLatin1String("back to sender"),
        QLatin1String("undeliver"), QLatin1String("unzustellbar"), QLatin1String("fehlgeschlagen")};
    for (const QLatin1String& word : bounceWords) {
        if (subject.contains(word, Qt::CaseInsensitive)) {
            out.kind = CommandMailKind::ReturnedMail;
            return out;
        }
    }
    return out;
}

std::optional<QStringList> SplitFields(const QString& text, int count) {
    const QStringList parts = text.split(u'\t');
    if (parts.size() < count) return std::nullopt;
    const qsizetype surplus = parts.size() - count;
    QStringList fields;
    fields.reserve(count);
    fields << parts.mid(0, surplus + 1).join(u'\t');
    fields << parts.mid(surplus + 1);
    return fields;
}

QString ExtractEMailAddress(const QString& text) {
    const qsizetype n = text.size();
    qsizetype at = text.indexOf(u'@');
    while (at >= 0) {
        qsizetype left = at;
        while (left > 0 && IsAddressCharacter(text.at(left - 1))) --left;
        qsizetype right = at + 1;
        while (right < n && IsAddressCharacter(text.at(right))) ++right;
        if (left < at && right - at - 1 >= 2) return text.mid(left, right - left);
        at = text.indexOf(u'@', at + 1);
    }
    return QString();
}

QStringList AddressesInText(const QString& text, int limit) {
    QStringList addresses;
    QSet<QString> seen;
    const qsizetype n = text.size();
    qsizetype searchFrom = 0;  // a match starts no earlier than the end of the one before
    int examined = 0;  // a text of nothing but "@" is read only so far
    for (qsizetype at = text.indexOf(u'@'); at >= 0 && addresses.size() < limit && examined < 20 * limit;
         at = text.indexOf(u'@', at + 1), ++examined) {
        qsizetype left = at;
        while (left > searchFrom && IsAddressCharacter(text.at(left - 1))) --left;
        qsizetype start = -1;
        for (qsizetype s = left; s < at; ++s)
            if (IsBoundary(text, s)) {
                start = s;
                break;
            }
        if (start < 0) continue;
        qsizetype right = at + 1;
        while (right < n && IsAddressCharacter(text.at(right))) ++right;
        qsizetype end = -1;
        for (qsizetype e = right; e >= at + 3; --e)
            if (IsBoundary(text, e)) {
                end = e;
                break;
            }
        if (end < 0) continue;
        const QString address = text.mid(start, end - start);
        searchFrom = end;
        if (!seen.contains(address.toLower())) {
            seen.insert(address.toLower());
            addresses << address;
        }
    }
    return addresses;
}

QList<MailerTag> MailerTagsInText(const QString& text, int limit) {
    static const QString name = QStringLiteral("X-MailerIDTag:");
    QList<MailerTag> tags;
    for (qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0 && tags.size() < limit;
         at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        // The value runs to the end of its line and over every folded line after it.
        qsizetype end = at + name.size();
        while (end < text.size()) {
            const qsizetype lineEnd = text.indexOf(u'\n', end);
            if (lineEnd < 0) {
                end = text.size();
                break;
            }
            end = lineEnd;
            if (lineEnd + 1 < text.size() && (text.at(lineEnd + 1) == u' ' || text.at(lineEnd + 1) == u'\t')) {
                end = lineEnd + 1;
                continue;
            }
            break;
        }
        const QString value = text.mid(at + name.size(), end - at - name.size()).simplified();
        const qsizetype blank = value.lastIndexOf(u' ');
        if (blank <= 0) continue;
        tags << MailerTag{value.left(blank), value.mid(blank + 1)};
    }
    return tags;
}

namespace {
// "maileridtag" ignoring the letter case of ASCII letters, in one pass.
template <typename Unit>
bool ContainsTagName(const Unit* text, qsizetype n) {
    static const char name[] = "maileridtag";
    constexpr qsizetype length = sizeof(name) - 1;
    const auto lower = [](Unit c) { return (unsigned(c) & 0xffffff80u) ? 0u : (unsigned(c) | 0x20u); };
    for (qsizetype i = 0; i + length <= n; ++i) {
        if (lower(text[i]) != 'm') continue;
        qsizetype j = 1;
        while (j < length && lower(text[i + j]) == unsigned(name[j])) ++j;
        if (j == length) return true;
    }
    return false;
}
}  // namespace

bool MayQuoteMailerTag(QStringView text) { return ContainsTagName(text.utf16(), text.size()); }
bool MayQuoteMailerTag(QByteArrayView text) {
    return ContainsTagName(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

QString ReturnedMailRecipient(const QString& text) {
    // Most mails quote no tag: found without converting the text.
    if (!MayQuoteMailerTag(text)) return QString();
    const QList<MailerTag> tags = MailerTagsInText(text, 20);
    if (tags.isEmpty()) return QString();
    const QByteArray secret = CommandTokens::SecretBytes();
    for (const QString& address : AddressesInText(text, 200))
        for (const MailerTag& tag : tags)
            if (CommandTokens::IsValid(secret, tag.token, address, QStringLiteral("Returned"), tag.identifier))
                return address;
    return QString();
}
}  // namespace CommandRecognition
