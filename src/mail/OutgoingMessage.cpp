#include <gmime/gmime.h>

#include "mail/OutgoingMessage.h"
#include "mail/TransferEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <mutex>

namespace {

void Unref(GMimeMessage* message) {
    if (message) g_object_unref(message);
}

QString FromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QStringList BareAddresses(GMimeMessage* message, GMimeAddressType type) {
    QStringList out;
    if (!message) return out;
    InternetAddressList* list = g_mime_message_get_addresses(message, type);
    if (!list) return out;
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            out << FromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    }
    return out;
}

}  // namespace

void InitializeMailLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

MailAttachment MailAttachment::Make(const QString& name, const QByteArray& data, const QString& contentType) {
    MailAttachment a;
    a.name = name;
    a.data = data;
    a.contentType = contentType;
    if (a.contentType.isEmpty()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        a.contentType = type.isValid() && !type.isDefault() ? type.name() : QStringLiteral("application/octet-stream");
    }
    a.base64 = EncodeBase64Lines(data);
    return a;
}

std::optional<MailAttachment> MailAttachment::FromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return Make(QFileInfo(path).fileName(), data);
}

OutgoingMessage::OutgoingMessage(GMimeMessage* message) {
    if (!message) return;
    g_object_ref(message);
    m_message = std::shared_ptr<GMimeMessage>(message, Unref);
}

OutgoingMessage OutgoingMessage::WithWrittenBody(GMimeMessage* headers, QByteArray body) {
    OutgoingMessage m(headers);
    if (m.IsNull()) return m;
    m.m_body = std::make_shared<const QByteArray>(std::move(body));
    m.m_whole = std::make_shared<std::shared_ptr<GMimeMessage>>();
    return m;
}

GMimeMessage* OutgoingMessage::Native() const {
    if (!m_body) return m_message.get();
    if (!*m_whole) *m_whole = Parse(ToBytes()).m_message;
    return m_whole->get();
}

OutgoingMessage OutgoingMessage::Failure(const QString& error) {
    OutgoingMessage m;
    m.m_error = error;
    return m;
}

OutgoingMessage OutgoingMessage::Parse(const QByteArray& text) {
    InitializeMailLibrary();
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(text.constData(), size_t(text.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_object_unref(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    if (!message) return Failure(QStringLiteral("The text is no mail message."));
    OutgoingMessage result(message);
    g_object_unref(message);
    return result;
}

QString OutgoingMessage::Sender() const {
    if (!m_message) return QString();
    InternetAddressList* from = g_mime_message_get_from(m_message.get());
    if (!from || internet_address_list_length(from) == 0) return QString();
    char* text = internet_address_list_to_string(from, nullptr, FALSE);
    const QString result = FromUtf8(text);
    g_free(text);
    return result;
}

QString OutgoingMessage::SenderAddress() const {
    const QStringList from = BareAddresses(m_message.get(), GMIME_ADDRESS_TYPE_FROM);
    return from.isEmpty() ? QString() : from.first();
}

QStringList OutgoingMessage::ToAddresses() const { return BareAddresses(m_message.get(), GMIME_ADDRESS_TYPE_TO); }
QStringList OutgoingMessage::CopyAddresses() const { return BareAddresses(m_message.get(), GMIME_ADDRESS_TYPE_CC); }
QStringList OutgoingMessage::Recipients() const { return ToAddresses() + CopyAddresses(); }

void OutgoingMessage::AddCopyRecipient(const QString& address) {
    if (!m_message || address.trimmed().isEmpty()) return;
    g_mime_message_add_mailbox(m_message.get(), GMIME_ADDRESS_TYPE_CC, nullptr, address.trimmed().toUtf8().constData());
    if (m_whole) m_whole->reset();
}

QString OutgoingMessage::Subject() const {
    return m_message ? FromUtf8(g_mime_message_get_subject(m_message.get())) : QString();
}

QString OutgoingMessage::Header(const QString& name) const {
    if (!m_message) return QString();
    // The library hands the value decoded already; decoding it again would turn a
    // text that merely looks like an encoded word into something else.
    const char* value = g_mime_object_get_header(GMIME_OBJECT(m_message.get()), name.toUtf8().constData());
    return value ? FromUtf8(value).trimmed() : QString();
}

QStringList OutgoingMessage::HeaderNames() const {
    QStringList names;
    if (!m_message) return names;
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(m_message.get()));
    const int count = g_mime_header_list_get_count(headers);
    for (int i = 0; i < count; ++i) names << FromUtf8(g_mime_header_get_name(g_mime_header_list_get_header_at(headers, i)));
    return names;
}

QByteArray OutgoingMessage::ToBytes() const {
    if (!m_message) return QByteArray();
    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    if (m_body) {
        char* headers = g_mime_object_get_headers(GMIME_OBJECT(m_message.get()), options);
        g_mime_format_options_free(options);
        const qsizetype length = headers ? qsizetype(qstrlen(headers)) : 0;
        QByteArray result;
        result.reserve(length + m_body->size());
        result.append(headers, length);
        result.append(*m_body);
        g_free(headers);
        return result;
    }
    // Sized for the message before, so that the buffer seldom grows (each growth copies it).
    static thread_local guint lastSize = 16 * 1024;
    GByteArray* buffer = g_byte_array_sized_new(lastSize + lastSize / 4);
    GMimeStream* stream = g_mime_stream_mem_new_with_byte_array(buffer);
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream), FALSE);
    g_mime_object_write_to_stream(GMIME_OBJECT(m_message.get()), options, stream);
    g_mime_stream_flush(stream);
    QByteArray result(reinterpret_cast<const char*>(buffer->data), qsizetype(buffer->len));
    lastSize = qBound<guint>(1024, buffer->len, 4 * 1024 * 1024);
    g_object_unref(stream);
    g_byte_array_free(buffer, TRUE);
    g_mime_format_options_free(options);
    return result;
}
