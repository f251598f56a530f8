#include <gmime/gmime.h>

#include "selfservice/ReceivedMail.h"

#include "mail/OutgoingMessage.h"
#include "platform/TextEncoding.h"

namespace {
QByteArray RawHeader(GMimeObject* object, const char* name) {
    GMimeHeaderList* headers = g_mime_object_get_header_list(object);
    if (!headers) return {};
    GMimeHeader* header = g_mime_header_list_get_header(headers, name);
    if (!header) return {};
    const char* raw = g_mime_header_get_raw_value(header);
    return raw ? QByteArray(raw).trimmed() : QByteArray();
}

QString DecodedText(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    GByteArray* bytes = g_byte_array_new();
    GMimeStream* stream = g_mime_stream_mem_new_with_byte_array(bytes);
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream), FALSE);
    g_mime_data_wrapper_write_to_stream(content, stream);  // undoes the transfer encoding
    g_object_unref(stream);
    const QByteArray data(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
    g_byte_array_free(bytes, TRUE);
    const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
    const QString name = charset ? QString::fromLatin1(charset) : QStringLiteral("UTF-8");
    bool known = false;
    QString text = TextEncoding::Decode(data, name, &known);
    if (!known) text = QString::fromUtf8(data);
    return text;
}

struct BodySearch {
    GMimePart* plain = nullptr;
    GMimePart* html = nullptr;
};

void VisitPart(GMimeObject* /*parent*/, GMimeObject* part, gpointer data) {
    auto* search = static_cast<BodySearch*>(data);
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
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_object_unref(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    if (!message) return mail;
    mail.Subject = RawHeader(GMIME_OBJECT(message), "Subject");
    mail.FromAddress = RawHeader(GMIME_OBJECT(message), "From");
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
    g_object_unref(message);
    return mail;
}
