#pragma once
// Reading parts of a message parsed with GMime, for the mail tests. Include after
// <gmime/gmime.h>.
#include <QByteArray>

// The decoded content of a leaf part.
inline QByteArray Content(GMimeObject* object) {
    GMimeDataWrapper* wrapper = g_mime_part_get_content(GMIME_PART(object));
    GByteArray* buffer = g_byte_array_new();
    GMimeStream* stream = g_mime_stream_mem_new_with_byte_array(buffer);
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream), FALSE);
    g_mime_data_wrapper_write_to_stream(wrapper, stream);
    QByteArray out(reinterpret_cast<const char*>(buffer->data), qsizetype(buffer->len));
    g_object_unref(stream);
    g_byte_array_free(buffer, TRUE);
    return out;
}

// A part's "type/subtype" in lower case. GMime hands out a string of its own for the
// caller to free.
inline QByteArray MimeType(GMimeObject* object) {
    char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object));
    const QByteArray out = QByteArray(type).toLower();
    g_free(type);
    return out;
}
