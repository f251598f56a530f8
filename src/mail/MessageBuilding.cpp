#include <gmime/gmime.h>

#include "mail/MessageBuilding.h"

#include "settings/AppState.h"
#include "settings/Settings.h"
#include "mail/ConditionalStatements.h"
#include "mail/PlaceholderCollection.h"
#include "mail/Placeholders.h"
#include "mail/HeaderText.h"
#include "mail/TransferEncoding.h"
#include "storage/Identifiers.h"
#include "mail/CommandTokens.h"
#include "storage/MyLog.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cstring>

namespace {

QString HeaderSetting(const QString& key) {
    QString value = Settings::Text(key);
    // A setting never carries a line break into a header.
    value.remove(u'\r');
    value.remove(u'\n');
    return value;
}

// The part of an address after its last "@", when it looks like a domain.
QString DomainOf(const QString& address) {
    const qsizetype at = address.lastIndexOf(u'@');
    if (at < 0) return QString();
    QString domain = address.mid(at + 1).trimmed();
    if (domain.endsWith(u'>')) domain.chop(1);
    static const QRegularExpression valid(QStringLiteral("\\A[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?\\z"));
    return valid.match(domain).hasMatch() ? domain : QString();
}

QString MessageIdDomain(const QString& senderAddress) {
    QString domain = DomainOf(senderAddress);
    if (domain.isEmpty()) domain = DomainOf(u'@' + QSysInfo::machineHostName());
    return domain.isEmpty() ? QStringLiteral("localhost") : domain;
}

bool IsFieldName(const QString& name) {
    if (name.isEmpty()) return false;
    for (QChar c : name)
        if (c.unicode() < 33 || c.unicode() > 126 || c == u':') return false;
    return true;
}

void AppendHeader(GMimeMessage* message, const QString& name, const QString& value) {
    if (value.trimmed().isEmpty()) return;
    g_mime_object_append_header(GMIME_OBJECT(message), name.toUtf8().constData(), value.toUtf8().constData(),
                                "utf-8");
}

// Replaces the written form of the last header of that name.
void SetRawValue(GMimeMessage* message, const char* name, const QByteArray& raw) {
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(message));
    for (int i = g_mime_header_list_get_count(headers) - 1; i >= 0; --i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
        if (g_ascii_strcasecmp(g_mime_header_get_name(header), name) == 0) {
            g_mime_header_set_raw_value(header, raw.constData());
            return;
        }
    }
}

// A text header written by our own encoder.
void AppendTextHeader(GMimeMessage* message, const QString& name, const QString& value) {
    if (value.trimmed().isEmpty()) return;
    const QByteArray utf8Name = name.toUtf8();
    g_mime_object_append_header(GMIME_OBJECT(message), utf8Name.constData(), "", nullptr);
    SetRawValue(message, utf8Name.constData(), FoldedHeaderText(name, value));
}

// Headers that give the message its shape or its identity: a custom header line
// cannot set them.
bool IsStructuralHeader(const QString& name) {
    static const QStringList names = {
        QStringLiteral("MIME-Version"), QStringLiteral("From"),       QStringLiteral("To"),
        QStringLiteral("Cc"),           QStringLiteral("Bcc"),        QStringLiteral("Subject"),
        QStringLiteral("Date"),         QStringLiteral("Message-ID"), QStringLiteral("X-MailerIDTag")};
    return name.startsWith(QStringLiteral("Content-"), Qt::CaseInsensitive) || names.contains(name, Qt::CaseInsensitive);
}

// One header per line written as name, "=" and value.
void AppendCustomHeaders(GMimeMessage* message, const QString& setting) {
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    // A skipped line is logged once for the setting as it stands, not once per recipient.
    thread_local QString loggedSetting;
    const bool log = setting != loggedSetting;
    loggedSetting = setting;
    for (const QString& line : setting.split(lineEnds)) {
        const qsizetype eq = line.indexOf(u'=', 1);
        if (eq < 1) continue;
        const QString name = line.left(eq).trimmed();
        if (!IsFieldName(name)) continue;
        if (IsStructuralHeader(name)) {
            if (log)
                MyLog::Write(QStringLiteral("Warning"), QStringLiteral("The custom message header \"%1\" was skipped: "
                                                                      "the system sets this header itself.")
                                                           .arg(name));
            continue;
        }
        AppendHeader(message, name, line.mid(eq + 1));
    }
}

// Characters that would end or split a line of a part header.
QString WithoutControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            out += c;
    return out;
}

QString NormalizeLineEnds(QString text) {
    if (!text.contains(u'\r')) return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Quoted-printable for mostly-ASCII text, Base64 when much of it is not.
GMimeContentEncoding BodyEncoding(const QByteArray& utf8) {
    qsizetype high = 0;
    for (char c : utf8) high += static_cast<unsigned char>(c) >> 7;
    return high * 4 > utf8.size() ? GMIME_CONTENT_ENCODING_BASE64 : GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE;
}

// The body is encoded here in one pass and handed over encoded: the library then
// writes it as it stands instead of running it through its encoding filters.
GMimeObject* TextPart(const char* subtype, const QString& text) {
    const QByteArray utf8 = NormalizeLineEnds(text).toUtf8();
    const GMimeContentEncoding encoding = BodyEncoding(utf8);
    const QByteArray encoded =
        encoding == GMIME_CONTENT_ENCODING_BASE64 ? EncodeBase64Lines(utf8) : EncodeQuotedPrintable(utf8);
    GMimePart* part = g_mime_part_new_with_type("text", subtype);
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(part), "charset", "utf-8");
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(encoded.constData(), size_t(encoded.size()));
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, encoding);
    g_mime_part_set_content(part, content);
    g_object_unref(content);
    g_object_unref(stream);
    g_mime_part_set_content_encoding(part, encoding);
    return GMIME_OBJECT(part);
}

// Bare LF line ends become CR LF (the encoded texts hold no CR of their own).
void AppendWithCrLf(QByteArray& out, const QByteArray& lines) {
    const char* p = lines.constData();
    const char* const end = p + lines.size();
    while (p < end) {
        const char* newline = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!newline) {
            out.append(p, end - p);
            break;
        }
        out.append(p, newline - p);
        out.append("\r\n", 2);
        p = newline + 1;
    }
}

// The content header lines and the encoded content of one text part.
void AppendTextPart(QByteArray& out, const char* subtype, const QString& text) {
    const QByteArray utf8 = NormalizeLineEnds(text).toUtf8();
    const bool base64 = BodyEncoding(utf8) == GMIME_CONTENT_ENCODING_BASE64;
    out += "Content-Type: text/";
    out += subtype;
    out += "; charset=utf-8\r\nContent-Transfer-Encoding: ";
    out += base64 ? "base64\r\n\r\n" : "quoted-printable\r\n\r\n";
    AppendWithCrLf(out, base64 ? EncodeBase64Lines(utf8) : EncodeQuotedPrintable(utf8));
}

// The body of a message without attachments, written in one pass: the MIME-Version
// line, the content header lines, the blank line and the content, with CR LF line
// ends. The boundary begins with "=_", which neither quoted-printable nor Base64 text
// can contain.
QByteArray WrittenTextBody(const QString& text, const QString& html) {
    QByteArray out;
    out.reserve((text.size() + html.size()) * 11 / 10 + 512);
    out += "MIME-Version: 1.0\r\n";
    if (text.isEmpty() || html.isEmpty()) {
        AppendTextPart(out, text.isEmpty() ? "html" : "plain", text.isEmpty() ? html : text);
        return out;
    }
    thread_local QRandomGenerator64 random(QRandomGenerator::system()->generate64());
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray boundary("=_");
    for (int i = 0; i < 24; ++i) boundary += kAlphabet[random.bounded(int(sizeof(kAlphabet) - 1))];
    out += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    AppendTextPart(out, "plain", text);
    out += "--" + boundary + "\r\n";
    AppendTextPart(out, "html", html);
    out += "--" + boundary + "--\r\n";
    return out;
}

GMimeObject* AttachmentPart(const MailAttachment& attachment) {
    static const QRegularExpression mediaType(QStringLiteral("\\A[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+\\z"));
    const QString type = mediaType.match(attachment.contentType).hasMatch() ? attachment.contentType
                                                                            : QStringLiteral("application/octet-stream");
    const qsizetype slash = type.indexOf(u'/');
    const QByteArray major = (slash > 0 ? type.left(slash) : QStringLiteral("application")).toUtf8();
    const QByteArray minor = (slash > 0 ? type.mid(slash + 1) : QStringLiteral("octet-stream")).toUtf8();
    GMimePart* part = g_mime_part_new_with_type(major.constData(), minor.constData());
    // The Base64 text was made once for the whole mailing; GMime writes it unchanged.
    const QByteArray& encoded = attachment.base64.isEmpty() && !attachment.data.isEmpty()
                                    ? MailAttachment::Make(attachment.name, attachment.data, type).base64
                                    : attachment.base64;
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(encoded.constData(), size_t(encoded.size()));
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_part_set_content(part, content);
    g_object_unref(content);
    g_object_unref(stream);
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
    // The name comes from a file or a caller: nothing in it may end the header line.
    QString name = WithoutControlCharacters(attachment.name).trimmed();
    if (name.isEmpty()) name = QStringLiteral("attachment");
    g_mime_part_set_filename(part, name.toUtf8().constData());
    return GMIME_OBJECT(part);
}

GMimeObject* BodyStructure(const QString& text, const QString& html, const MailAttachments& attachments) {
    GMimeObject* body = nullptr;
    if (!text.isEmpty() && !html.isEmpty()) {
        GMimeMultipart* alternative = g_mime_multipart_new_with_subtype("alternative");
        GMimeObject* plain = TextPart("plain", text);
        GMimeObject* rich = TextPart("html", html);
        g_mime_multipart_add(alternative, plain);
        g_mime_multipart_add(alternative, rich);
        g_object_unref(plain);
        g_object_unref(rich);
        body = GMIME_OBJECT(alternative);
    } else if (!text.isEmpty()) {
        body = TextPart("plain", text);
    } else {
        body = TextPart("html", html);
    }
    if (attachments.isEmpty()) return body;
    GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
    g_mime_multipart_add(mixed, body);
    g_object_unref(body);
    for (const MailAttachment& attachment : attachments) {
        GMimeObject* part = AttachmentPart(attachment);
        g_mime_multipart_add(mixed, part);
        g_object_unref(part);
    }
    return GMIME_OBJECT(mixed);
}

// The local time zone, looked up again once a minute: looking it up reads the system's
// zone files, which costs more than building the rest of a message's headers.
GTimeZone* LocalTimeZone() {
    thread_local struct Zone {
        GTimeZone* zone = nullptr;
        gint64 madeAt = 0;
        ~Zone() {
            if (zone) g_time_zone_unref(zone);
        }
    } cache;
    const gint64 now = g_get_monotonic_time();
    if (!cache.zone || now - cache.madeAt > 60 * G_USEC_PER_SEC) {
        if (cache.zone) g_time_zone_unref(cache.zone);
        cache.zone = g_time_zone_new_local();
        cache.madeAt = now;
    }
    return cache.zone;
}

// A mailing hands the same subject and bodies for every recipient: their typographic
// clean-up is kept for the next call (one entry for each of the three texts).
class CleanedText {
public:
    const QString& Of(const QString& text) {
        if (!m_made || !(m_source.isSharedWith(text) || m_source == text)) {
            m_source = text;
            m_cleaned = ReplaceTypographicCharacters(text);
            m_made = true;
        }
        return m_cleaned;
    }

private:
    bool m_made = false;
    QString m_source;
    QString m_cleaned;
};

}  // namespace

QString MailerIdTag(const QString& recipient) {
    // The token proves a returned mail: only a message really sent to the recipient
    // carries it, so no forged bounce lowers a profile's quality.
    const QString identifier = CreateUniqueIdentifier(false, false, true);
    const QString token = CommandTokens::Make(recipient, QStringLiteral("Returned"), identifier);
    return token.isEmpty() ? identifier : identifier + u' ' + token;
}

QString NewMessageIdentifier() {
    // The date-time, the microsecond counter and sixteen random digits: two messages
    // built in the same second differ in the counter, two processes in the random digits.
    // The digits need to be unforeseeable only between processes: one generator per
    // thread, seeded from the system's source, spares a system call per message.
    thread_local QRandomGenerator64 random(QRandomGenerator::system()->generate64());
    return CreateUniqueIdentifier(true, false, true) + QString::number(random.bounded(10000000, 100000000)) +
           QString::number(random.bounded(10000000, 100000000));
}

OutgoingMessage BuildPersonalMessage(const RecipientData& data, const QString& recipient, const QString& subject,
                                     const QString& bodyText, const QString& bodyHtml, bool preview,
                                     const QString& couponCode, const QString& listLabel,
                                     const MailAttachments& attachments, const QString& commandError) {
    InitializeMailLibrary();

    const PlaceholderValues values =
        CollectPlaceholderValues(preview, recipient, listLabel, listLabel.isEmpty() ? QString() : couponCode,
                                 commandError, data, data.used);

    thread_local CleanedText cleanSubject, cleanText, cleanHtml;
    QString personalSubject = ApplyPlaceholderValues(cleanSubject.Of(subject), values, PlaceholderTarget::Header);
    // A line break typed into the subject itself goes the way of those in values.
    personalSubject.remove(u'\r');
    personalSubject.remove(u'\n');
    const QString text = ApplyPlaceholderValues(
        EvaluateConditionalStatements(cleanText.Of(bodyText), values, preview), values, PlaceholderTarget::PlainText);
    const QString html = ApplyPlaceholderValues(
        EvaluateConditionalStatements(cleanHtml.Of(bodyHtml), values, preview), values, PlaceholderTarget::Html);

    // Sender and Reply-To: replies reach the system mailbox unless a reply address is set.
    const QString fromSetting = HeaderSetting(SettingKey::MailFromAddress);
    const QString replyToSetting = HeaderSetting(SettingKey::MailReplyToAddress);
    const QString systemMailbox = HeaderSetting(SettingKey::SystemMailAccountAddress);
    const QString senderAddress = (fromSetting.isEmpty() ? systemMailbox : fromSetting).trimmed();
    const QString replyTo = (replyToSetting.isEmpty() ? (fromSetting.isEmpty() ? QString() : systemMailbox)
                                                      : replyToSetting).trimmed();
    const QString senderName = HeaderSetting(SettingKey::MailSenderName).trimmed();
    // A mail server refuses a message without a sender; say so here, where the cause is known.
    if (senderAddress.isEmpty())
        return OutgoingMessage::Failure(QStringLiteral(
            "The message has no sender: neither a sender address nor a system mailbox address is set."));

    GMimeMessage* message = g_mime_message_new(FALSE);

    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, nullptr, senderAddress.toUtf8().constData());
    if (!senderName.isEmpty()) {
        // The display name goes through our own encoder; the address keeps the library's form.
        InternetAddressList* from = g_mime_message_get_from(message);
        char* address = internet_address_to_string(internet_address_list_get_address(from, 0), nullptr, FALSE);
        SetRawValue(message, "From", FoldedMailbox(QStringLiteral("From"), senderName, QByteArray(address)));
        g_free(address);
    }
    if (!replyTo.isEmpty())
        g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_REPLY_TO, nullptr, replyTo.toUtf8().constData());

    AppendTextHeader(message, QStringLiteral("Organization"), HeaderSetting(SettingKey::MailOrganization));

    const qint64 priority = Settings::Number(DeclaredSetting::MailPriority);  // 1: normal, no header
    if (priority == 0) {
        // Mail programs read X-Priority on the scale 1 (highest) to 5 (lowest).
        AppendHeader(message, QStringLiteral("X-Priority"), QStringLiteral("5 (Low)"));
        AppendHeader(message, QStringLiteral("Importance"), QStringLiteral("Low"));
    } else if (priority == 2) {
        AppendHeader(message, QStringLiteral("X-Priority"), QStringLiteral("1 (High)"));
        AppendHeader(message, QStringLiteral("Importance"), QStringLiteral("High"));
    }

    GDateTime* now = g_date_time_new_now(LocalTimeZone());
    g_mime_message_set_date(message, now);
    g_date_time_unref(now);

    if (!recipient.trimmed().isEmpty())
        g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, nullptr, recipient.trimmed().toUtf8().constData());

    const QString id = NewMessageIdentifier() + u'@' + MessageIdDomain(senderAddress);
    g_mime_message_set_message_id(message, id.toUtf8().constData());

    AppendHeader(message, QStringLiteral("X-Mailer"),
                 QStringLiteral("Ondrelo | Velmora - ") + QLatin1String(kMakerDomain));
    AppendHeader(message, QStringLiteral("X-MailerIDTag"), MailerIdTag(recipient.trimmed()));
    AppendCustomHeaders(message, Settings::Text(SettingKey::CustomMessageHeaders));

    // Every message has its Subject header, an empty one too: some mail programs and
    // filters count a message without one as malformed.
    g_mime_message_set_subject(message, personalSubject.toUtf8().constData(), "utf-8");
    SetRawValue(message, "Subject",
                personalSubject.isEmpty() ? QByteArrayLiteral("\n")
                                          : FoldedHeaderText(QStringLiteral("Subject"), personalSubject));

    if (attachments.isEmpty()) {
        // A mailing's usual message: its body is written here, not by the library.
        OutgoingMessage result = OutgoingMessage::WithWrittenBody(message, WrittenTextBody(text, html));
        g_object_unref(message);
        return result;
    }
    GMimeObject* body = BodyStructure(text, html, attachments);
    g_mime_message_set_mime_part(message, body);
    g_object_unref(body);

    OutgoingMessage result(message);
    g_object_unref(message);
    return result;
}
