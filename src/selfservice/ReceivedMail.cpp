/*
 * Turns the raw bytes of one mail into its Subject, From and body texts. FromRaw first copies the
 * two headers out with TakeSubjectAndFrom, then lets GMime parse what remains. VisitPart notes the
 * first plain and the first HTML part of that parse in a BodySearch, and DecodedText makes a
 * QString of each. Every result is copied into the ReceivedMail, so nothing of GMime's outlives
 * the call.
 */
#include <gmime/gmime.h>

#include "selfservice/ReceivedMail.h"

#include "mail/OutgoingMessage.h"
#include "codecs/TextEncoding.h"

namespace {
// The Subject and From of the message's own header block, read here as they stand;
// the text handed to GMime leaves them out, as GMime would decode them for nothing
// (a subject of a megabyte of encoded words costs it many milliseconds).
QByteArray TakeSubjectAndFrom(const QByteArray& raw, QByteArray* subject, QByteArray* from) {
    QByteArray rest;
    rest.reserve(raw.size());
    QByteArray* taking = nullptr;  // the header whose folded lines follow
    qsizetype i = 0;
    while (i < raw.size()) {
        qsizetype lineEnd = raw.indexOf('\n', i);
        // A last line without a newline ends at raw.size(), so a line holds at least one byte and
        // line.front() below is valid.
        lineEnd = lineEnd < 0 ? raw.size() : lineEnd + 1;
        const QByteArrayView line(raw.constData() + i, lineEnd - i);
        // From the blank line on all is copied unchanged, so a "Subject:" within the body is never
        // taken for a header.
        if (line == "\r\n" || line == "\n") {  // the end of the header block
            rest.append(raw.constData() + i, raw.size() - i);
            return rest;
        }
        const bool continuation = line.front() == ' ' || line.front() == '\t';
        if (!continuation) {
            taking = nullptr;
            // The null test lets the first such header win; a second one stays in the rest. For
            // "Subject: Hi\r\n" the colon is at 7 and " Hi\r\n" is kept, which FromRaw trims.
            if (line.size() >= 8 && qstrnicmp(line.data(), "Subject:", 8) == 0 && subject->isNull())
                taking = subject;
            else if (line.size() >= 5 && qstrnicmp(line.data(), "From:", 5) == 0 && from->isNull())
                taking = from;
            if (taking) {
                const qsizetype colon = line.indexOf(':');
                *taking = QByteArray(line.data() + colon + 1, line.size() - colon - 1);
            }
        } else if (taking) {
            taking->append(line.data(), line.size());
        }
        if (!taking) rest.append(line.data(), line.size());
        i = lineEnd;
    }
    return rest;
}

QString DecodedText(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    GByteArray* bytes = g_byte_array_new();
    GMimeStream* stream = g_mime_stream_mem_new_with_byte_array(bytes);
    // The stream must not own the array: its bytes are still read after the unref and freed
    // separately.
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream), FALSE);
    g_mime_data_wrapper_write_to_stream(content, stream);  // undoes the transfer encoding
    g_object_unref(stream);
    const QByteArray data(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
    g_byte_array_free(bytes, TRUE);
    const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
    const QString name = charset ? QString::fromLatin1(charset) : QStringLiteral("UTF-8");
    bool known = false;
    QString text = TextEncoding::Decode(data, name, &known);
    // An unknown charset name falls back to UTF-8, as a missing one does.
    if (!known) text = QString::fromUtf8(data);
    return text;
}

// Borrowed pointers into the parsed message, valid only until FromRaw releases it.
struct BodySearch {
    GMimePart* plain = nullptr;
    GMimePart* html = nullptr;
};

void VisitPart(GMimeObject* /*parent*/, GMimeObject* part, gpointer data) {
    auto* search = static_cast<BodySearch*>(data);
    // Containers nested in a multipart are visited too; only leaf parts can hold a text.
    if (!GMIME_IS_PART(part)) return;
    GMimeContentType* type = g_mime_object_get_content_type(part);
    if (!type) return;
    if (!search->plain && g_mime_content_type_is_type(type, "text", "plain")) search->plain = GMIME_PART(part);
    if (!search->html && g_mime_content_type_is_type(type, "text", "html")) search->html = GMIME_PART(part);
}
}  // namespace

ReceivedMail ReceivedMail::FromRaw(const QByteArray& raw) {
    InitializeMailLibrary();
    ReceivedMail mail;
    mail.RawText = raw;
    QByteArray subject, from;
    const QByteArray rest = TakeSubjectAndFrom(raw, &subject, &from);
    mail.Subject = subject.trimmed();
    mail.FromAddress = from.trimmed();
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(rest.constData(), size_t(rest.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_object_unref(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    // Without a message the raw text, Subject and From are still returned, with both bodies empty.
    if (!message) return mail;
    BodySearch search;
    GMimeObject* body = g_mime_message_get_mime_part(message);
    if (body) {
        if (GMIME_IS_MULTIPART(body))
            g_mime_multipart_foreach(GMIME_MULTIPART(body), VisitPart, &search);
        else
            VisitPart(nullptr, body, &search);
    }
    if (search.plain) mail.BodyPlainText = DecodedText(search.plain);
    if (search.html) mail.BodyHTML = DecodedText(search.html);
    // Only now, as DecodedText reads parts that belong to the message.
    g_object_unref(message);
    return mail;
}
