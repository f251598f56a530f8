/*
 * Converts between QString and bytes in a named character set. Decode and Encode first match the
 * name against the built-in sets; UTF-8 and Latin-1 are done by Qt at once, while UTF-16 and other
 * names go on to iconv. There a Converter holds the descriptor for one call and Convert runs the
 * whole input through it, putting a replacement where iconv stops. A name that iconv refuses ends
 * in a fallback result with ok set to false.
 */
#include "codecs/TextEncoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

enum class Builtin { None, Utf8, Latin1, Utf16 };

Builtin BuiltinOf(const QString& charset) {
    const QString name = charset.trimmed().toLower();
    if (name == u"utf-8" || name == u"utf8") return Builtin::Utf8;
    if (name == u"iso-8859-1" || name == u"latin1" || name == u"latin-1" || name == u"iso8859-1" ||
        name == u"l1")
        return Builtin::Latin1;
    if (name == u"utf-16" || name == u"utf16") return Builtin::Utf16;
    return Builtin::None;
}

// One conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const QByteArray& to, const QByteArray& from) : m_cd(iconv_open(to.constData(), from.constData())) {}
    ~Converter() {
        if (Valid()) iconv_close(m_cd);
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as -1 cast to iconv_t, not as a null pointer.
    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts the whole input; an input byte sequence that cannot be converted is replaced
// by the given replacement (already in the target set) and skipped by unitSize bytes.
QByteArray Convert(const Converter& converter, const QByteArray& input, const QByteArray& replacement,
                   int unitSize) {
    QByteArray out;
    out.reserve(input.size() * 2 + 16);
    // iconv wants a non-const pointer to its input, though it does not write to the bytes.
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // iconv moves in and inLeft past what it converted even when it stops early, so the output
        // up to that point is kept before the error is looked at.
        const size_t result = iconv(converter.Handle(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (result != size_t(-1)) continue;
        // The buffer is full but the input is fine: go on from the same place with an emptied
        // buffer.
        if (errno == E2BIG) continue;
        // EILSEQ (not valid or not representable) or EINVAL (cut off at the end).
        out += replacement;
        // The tail can be shorter than one unit; without the minimum, inLeft would wrap around to
        // a huge value.
        const size_t skip = qMin(inLeft, size_t(unitSize));
        in += skip;
        inLeft -= skip;
        iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    }
    // A set with shift states, such as ISO-2022-JP, may need closing bytes; a call without input
    // writes them.
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(converter.Handle(), nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, qsizetype(sizeof buffer - outLeft));
    return out;
}

}  // namespace

namespace TextEncoding {

bool IsKnown(const QString& charset) {
    if (BuiltinOf(charset) != Builtin::None) return true;
    const Converter converter("UTF-8", charset.trimmed().toLatin1());
    return !charset.trimmed().isEmpty() && converter.Valid();
}

QString Decode(const QByteArray& bytes, const QString& charset, bool* ok) {
    if (ok) *ok = true;
    switch (BuiltinOf(charset)) {
    case Builtin::Utf8: return QString::fromUtf8(bytes);
    case Builtin::Latin1: return QString::fromLatin1(bytes);
    case Builtin::Utf16: break;
    case Builtin::None: break;
    }
    const Converter converter("UTF-8", charset.trimmed().toLatin1());
    // The empty name is refused separately, because some iconv implementations take it as the
    // locale's own set.
    if (charset.trimmed().isEmpty() || !converter.Valid()) {
        if (ok) *ok = false;
        return QString::fromLatin1(bytes);
    }
    // With US-ASCII bytes 41 80 42, the first pass yields "A" and stops at 80, U+FFFD is added,
    // one byte is skipped, and the next pass yields "B".
    return QString::fromUtf8(Convert(converter, bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1));
}

QByteArray Encode(const QString& text, const QString& charset, bool* ok) {
    if (ok) *ok = true;
    switch (BuiltinOf(charset)) {
    case Builtin::Utf8: return text.toUtf8();
    case Builtin::Latin1: {
        QByteArray out = text.toLatin1();  // Qt writes "?" for what Latin-1 cannot hold
        return out;
    }
    case Builtin::Utf16: break;
    case Builtin::None: break;
    }
    const Converter converter(charset.trimmed().toLatin1(), "UTF-16LE");
    if (charset.trimmed().isEmpty() || !converter.Valid()) {
        if (ok) *ok = false;
        return text.toUtf8();
    }
    // The size is in bytes, two for each UTF-16 code unit, and so is the skip width of 2 passed
    // below.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return Convert(converter, utf16, QByteArrayLiteral("?"), 2);
}

}  // namespace TextEncoding
