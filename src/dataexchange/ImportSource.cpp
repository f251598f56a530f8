/*
 * Tells a file's encoding from a sample of its bytes, then reads the file as lines of text, cut
 * into pieces where they are long. Open takes what Detect found; ReadPiece serves from m_buffer
 * and calls Fill for another decoded block when the buffer settles nothing. UTF-8 bytes first wait
 * in m_raw, so that a line that is not UTF-8 can be read in a single-byte encoding and its number
 * noted. m_position, m_scanned and m_cutScanned index m_buffer and must shift together when its
 * front is dropped.
 */
#include "dataexchange/ImportSource.h"

#include "codecs/TextEncoding.h"

namespace ImportSource {
namespace {

// The cast to quint8 comes first because char may be signed: a byte of 0xFF would otherwise widen
// to 0xFFFFFFFF and spoil the shifts and comparisons.
quint32 Byte(const QByteArray& bytes, qsizetype i) { return quint8(bytes.at(i)); }

bool StartsWith(const QByteArray& bytes, std::initializer_list<quint8> mark) {
    if (bytes.size() < qsizetype(mark.size())) return false;
    qsizetype i = 0;
    for (quint8 b : mark)
        if (Byte(bytes, i++) != b) return false;
    return true;
}

// Every unit a code point other than NUL, no surrogate, at most U+10FFFF.
bool IsUtf32(const QByteArray& bytes, bool littleEndian, bool wholeFile) {
    // Only a whole file must consist of full units. A sample may end within one, and the division
    // below then ignores the one to three bytes left over.
    if (wholeFile && bytes.size() % 4 != 0) return false;
    const qsizetype units = bytes.size() / 4;
    if (units == 0) return false;
    for (qsizetype u = 0; u < units; ++u) {
        const qsizetype i = u * 4;
        const quint32 cp = littleEndian
                               ? Byte(bytes, i) | Byte(bytes, i + 1) << 8 | Byte(bytes, i + 2) << 16 | Byte(bytes, i + 3) << 24
                               : Byte(bytes, i + 3) | Byte(bytes, i + 2) << 8 | Byte(bytes, i + 1) << 16 | Byte(bytes, i) << 24;
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    return true;
}

// Text whose NULs stand (almost) only in the high byte of its units, no NUL unit, and
// every surrogate paired (a high surrogate cut off by the end of a sample excepted).
bool IsUtf16(const QByteArray& bytes, bool littleEndian, bool wholeFile) {
    if (wholeFile && bytes.size() % 2 != 0) return false;
    const qsizetype units = bytes.size() / 2;
    qsizetype nulHigh = 0, nulLow = 0;
    for (qsizetype u = 0; u < units; ++u) {
        // Both bytes are fetched by the assumed byte order, so the same test serves both orders:
        // the bytes 41 00 are U+0041 read as little endian and U+4100 read as big endian.
        const quint32 low = Byte(bytes, u * 2 + (littleEndian ? 0 : 1));
        const quint32 high = Byte(bytes, u * 2 + (littleEndian ? 1 : 0));
        const quint32 unit = high << 8 | low;
        if (unit == 0) return false;
        if (high == 0) ++nulHigh;
        if (low == 0) ++nulLow;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The partner of this surrogate would lie behind the last full unit. In a sample that
            // is no error, so the verdict falls on the units counted so far.
            if (u + 1 == units) return !wholeFile && nulHigh > 0 && nulLow * 4 <= nulHigh;
            const quint32 nextLow = Byte(bytes, (u + 1) * 2 + (littleEndian ? 0 : 1));
            const quint32 nextHigh = Byte(bytes, (u + 1) * 2 + (littleEndian ? 1 : 0));
            const quint32 next = nextHigh << 8 | nextLow;
            if (next < 0xDC00 || next > 0xDFFF) return false;
            // Skips the second half of the pair, which the next round would otherwise refuse as a
            // lone low surrogate.
            ++u;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    // At least one NUL high byte is required, and NUL low bytes may be a quarter as many at the
    // most. A hundred ASCII letters allow 25 units such as U+0100; read in the wrong byte order,
    // the letters have NUL low bytes only and fail.
    return nulHigh > 0 && nulLow * 4 <= nulHigh;
}

bool IsAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (quint8(c) >= 0x80) return false;
    return true;
}

// Whether some lines of the sample hold characters of UTF-8 beyond ASCII, and at least as
// many as are not UTF-8.
bool MostlyUtf8(const QByteArray& sample, bool wholeFile) {
    qsizetype utf8 = 0, other = 0;
    const qsizetype n = sample.size();
    for (qsizetype start = 0; start <= n;) {
        qsizetype end = start;
        while (end < n && sample.at(end) != '\n' && sample.at(end) != '\r') ++end;
        const QByteArrayView line(sample.constData() + start, end - start);
        // Only the sample's last line may be cut off by its end.
        if (!IsAscii(line)) ++(IsUtf8(line, end == n && !wholeFile) ? utf8 : other);
        // A CR LF pair gives an empty line in between, which is ASCII and so counts for neither
        // side.
        start = end + 1;
    }
    // A tie goes to UTF-8, because its reader can still decode single lines in another encoding,
    // while a single-byte reader would garble every UTF-8 line. Without one line of real UTF-8 the
    // answer is no.
    return utf8 > 0 && utf8 >= other;
}

}  // namespace

// Checks the bytes strictly, character by character; empty input and plain ASCII pass. With
// allowCutEnd a last character that the end cuts off is accepted if the bytes present fit.
bool IsUtf8(QByteArrayView bytes, bool allowCutEnd) {
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    const auto byteAt = [&bytes](qsizetype at) { return quint32(quint8(bytes.at(at))); };
    while (i < n) {
        const quint32 b = byteAt(i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        quint32 cp = 0;
        // The first byte gives the length. 0xC0 and 0xC1 could only begin overlong forms and 0xF5
        // upwards only values beyond U+10FFFF, so neither appears in these ranges.
        if (b >= 0xC2 && b <= 0xDF) length = 2, cp = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF) length = 3, cp = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4) length = 4, cp = b & 0x07;
        else return false;
        for (int k = 1; k < length; ++k) {
            if (i + k >= n) {
                // The character is cut off by the end of the bytes; what is there is sound.
                if (!allowCutEnd) return false;
                return true;
            }
            const quint32 c = byteAt(i + k);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
            // Overlong forms and surrogates are refused as soon as the second byte shows them.
            if (k == 1) {
                // The second byte has a narrower range behind four first bytes: E0 80 would encode
                // a value below U+0800, ED A0 begins the surrogates, F0 80 lies below U+10000 and
                // F4 90 above U+10FFFF.
                if (length == 3 && b == 0xE0 && c < 0xA0) return false;
                if (length == 3 && b == 0xED && c > 0x9F) return false;
                if (length == 4 && b == 0xF0 && c < 0x90) return false;
                if (length == 4 && b == 0xF4 && c > 0x8F) return false;
            }
        }
        i += length;
    }
    return true;
}

Detection Detect(const QByteArray& sample, bool wholeFile) {
    // The UTF-32 mark must be tested before the UTF-16 one, since FF FE 00 00 begins with FF FE
    // and would be taken for UTF-16 followed by a NUL.
    if (StartsWith(sample, {0xFF, 0xFE, 0x00, 0x00})) return {Encoding::Utf32LE, 4};
    if (StartsWith(sample, {0x00, 0x00, 0xFE, 0xFF})) return {Encoding::Utf32BE, 4};
    if (StartsWith(sample, {0xFF, 0xFE})) return {Encoding::Utf16LE, 2};
    if (StartsWith(sample, {0xFE, 0xFF})) return {Encoding::Utf16BE, 2};
    if (StartsWith(sample, {0xEF, 0xBB, 0xBF})) return {Encoding::Utf8, 3};
    if (sample.isEmpty()) return {};
    // Text in UTF-8 or a single-byte encoding is expected to hold no NUL, so one leaves only the
    // wide encodings. When none of them fits, the default Detection is returned instead of a
    // guess.
    if (sample.contains('\0')) {
        if (IsUtf32(sample, true, wholeFile)) return {Encoding::Utf32LE, 0};
        if (IsUtf32(sample, false, wholeFile)) return {Encoding::Utf32BE, 0};
        if (IsUtf16(sample, true, wholeFile)) return {Encoding::Utf16LE, 0};
        if (IsUtf16(sample, false, wholeFile)) return {Encoding::Utf16BE, 0};
        return {};
    }
    // A plain ASCII sample ends here as UTF-8. The sample's last character may be cut off unless
    // the sample is the whole file.
    if (IsUtf8(sample, !wholeFile) || MostlyUtf8(sample, wholeFile)) return {Encoding::Utf8, 0};
    // Latin-9 has only control characters from 0x80 to 0x9F, so a single byte in that range speaks
    // for Windows-1252.
    for (char c : sample)
        if (quint8(c) >= 0x80 && quint8(c) <= 0x9F) return {Encoding::Windows1252, 0};
    return {Encoding::Latin9, 0};
}

QString EncodingName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF8");
    case Encoding::Utf16LE: return QStringLiteral("UTF16LE");
    case Encoding::Utf16BE: return QStringLiteral("UTF16BE");
    case Encoding::Utf32LE: return QStringLiteral("UTF32LE");
    case Encoding::Utf32BE: return QStringLiteral("UTF32BE");
    case Encoding::Windows1252: return QStringLiteral("Windows1252");
    case Encoding::Latin9: return QStringLiteral("ISOLatin9");
    case Encoding::None: break;
    }
    return QString();
}

}  // namespace ImportSource

namespace {
constexpr qint64 kBlockBytes = 64 * 1024;
}

// Starts anew whatever was read before, so one reader can serve several passes over a file. The
// detection must belong to this file, because its mark length decides how many bytes are skipped.
bool ImportLineReader::Open(const QString& path, const ImportSource::Detection& detection) {
    using ImportSource::Encoding;
    Close();
    m_encoding = detection.encoding;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_failed = true;
        return false;
    }
    // The mark is read away here, so the first block begins with text. Fewer bytes than the mark
    // has mean that the file is no longer as it was detected or cannot be read.
    if (detection.byteOrderMarkLength > 0 && m_file.read(detection.byteOrderMarkLength).size() != detection.byteOrderMarkLength) {
        m_failed = true;
        return false;
    }
    // The decoders carry a character cut by a block's end over to the next block; UTF-8 is
    // decoded a line at a time (DecodeUtf8Lines).
    switch (m_encoding) {
    case Encoding::Utf16LE: m_decoder.emplace(QStringConverter::Utf16LE); break;
    case Encoding::Utf16BE: m_decoder.emplace(QStringConverter::Utf16BE); break;
    case Encoding::Utf32LE: m_decoder.emplace(QStringConverter::Utf32LE); break;
    case Encoding::Utf32BE: m_decoder.emplace(QStringConverter::Utf32BE); break;
    default: break;
    }
    return true;
}

// Resets all reading state, the failure and the notes on lines that are not UTF-8 included, so
// those must be fetched before closing. Line numbers start at 1.
void ImportLineReader::Close() {
    if (m_file.isOpen()) m_file.close();
    m_decoder.reset();
    m_buffer.clear();
    m_position = 0;
    m_scanned = 0;
    m_cutScanned = 0;
    m_endOfFile = false;
    m_failed = false;
    m_raw.clear();
    m_rawLine = 1;
    m_rawLineBad = false;
    m_rawAfterCr = false;
    m_linesNotUtf8 = 0;
    m_firstLinesNotUtf8.clear();
}

// Appends one decoded block to m_buffer. False means the end or a failure, which m_failed tells
// apart; at the end of a UTF-8 file the buffer may have grown all the same.
bool ImportLineReader::Fill() {
    using ImportSource::Encoding;
    if (m_endOfFile || m_failed) return false;
    const QByteArray block = m_file.read(kBlockBytes);
    if (block.isEmpty()) {
        // An empty read is the normal end only when the file reports no error and stands at its
        // end; anything else counts as a failure, so a partly read file does not pass for a
        // complete one.
        if (m_file.error() != QFileDevice::NoError || !m_file.atEnd()) m_failed = true;
        m_endOfFile = true;
        // The last line of a UTF-8 file, which no line end followed.
        if (!m_failed && !m_raw.isEmpty()) m_buffer += DecodeUtf8Lines(true);
        return false;
    }
    // Drops the text already handed out, so the buffer does not grow with the file. With
    // m_position 100 and m_scanned 164 the search resumes at 64 after the shift.
    if (m_position > 0) {
        m_buffer.remove(0, m_position);
        m_scanned = qMax<qsizetype>(0, m_scanned - m_position);
        m_cutScanned = qMax<qsizetype>(0, m_cutScanned - m_position);
        m_position = 0;
    }
    if (m_encoding == Encoding::Utf8) {
        m_raw += block;
        m_buffer += DecodeUtf8Lines(false);
    } else if (m_decoder) {
        m_buffer += m_decoder->decode(block);
    } else {
        // In a single-byte encoding each byte is a character, so a block can be decoded without
        // anything carried over from the one before.
        m_buffer += TextEncoding::Decode(block, m_encoding == Encoding::Windows1252 ? QStringLiteral("WINDOWS-1252")
                                                                                     : QStringLiteral("ISO-8859-15"));
    }
    return true;
}

// Decodes what m_raw holds up to its last line end, or all of it at the end of the file, and
// leaves the rest there for the next block. It also keeps m_rawLine, the number of the line that
// the next byte belongs to.
QString ImportLineReader::DecodeUtf8Lines(bool atEnd) {
    qsizetype end = m_raw.size();
    if (!atEnd) {
        qsizetype lineStart = end;
        while (lineStart > 0 && m_raw.at(lineStart - 1) != '\n' && m_raw.at(lineStart - 1) != '\r') --lineStart;
        end = lineStart;
        if (m_raw.size() - lineStart > kBlockBytes) {
            // A line longer than a block is decoded in parts, never through a character
            // that the block's end cut off.
            end = m_raw.size();
            qsizetype lead = end - 1;
            while (lead > lineStart && end - lead < 4 && (quint8(m_raw.at(lead)) & 0xC0) == 0x80) --lead;
            // Steps back to the first byte of the last character and compares its length with what
            // is there. If the bytes end in E2 82, the lead asks for three and two are present, so
            // both stay in m_raw until the next block.
            const quint8 first = quint8(m_raw.at(lead));
            const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (end - lead < length) end = lead;
        }
    }
    if (end == 0) return QString();
    const QByteArrayView bytes(m_raw.constData(), end);
    QString text;
    // Every line of the stretch is UTF-8, as nearly always: decoded at once (the decoder
    // tells whether it was), the line ends only counted.
    QStringDecoder whole(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // A line already found not to be UTF-8 may continue in this stretch; its remainder must be
    // read the same way, so the quick path is left out.
    if (!m_rawLineBad) text = whole.decode(bytes);
    if (!m_rawLineBad && !whole.hasError()) {
        if (!bytes.contains('\r')) {
            // A CR LF pair can fall into two stretches, and the CR has then counted the line
            // already. After "a\r" the stretch "\nb\n" holds two LFs but ends only one more line.
            m_rawLine += bytes.count('\n') - (m_rawAfterCr && bytes.front() == '\n' ? 1 : 0);
            m_rawAfterCr = false;
        } else {
            for (const char c : bytes) {
                const bool endsLine = c == '\r' || (c == '\n' && !m_rawAfterCr);
                m_rawAfterCr = c == '\r';
                if (endsLine) ++m_rawLine;
            }
        }
    } else {
        // The failed attempt is discarded and the stretch decoded line by line, so that one bad
        // line does not change how its neighbours are read.
        text.clear();
        for (qsizetype start = 0; start < end;) {
            qsizetype stop = start;
            while (stop < end && bytes.at(stop) != '\n' && bytes.at(stop) != '\r') ++stop;
            if (stop > start) {
                text += DecodeLinePart(bytes.sliced(start, stop - start));
                m_rawAfterCr = false;
            }
            if (stop == end) break;
            const char c = bytes.at(stop);
            text += QLatin1Char(c);
            // An LF right behind a CR belongs to the same line end and is not counted again. Any
            // real line end clears the mark, so the next line is tried as UTF-8 first.
            if (c == '\r' || !m_rawAfterCr) {
                ++m_rawLine;
                m_rawLineBad = false;
            }
            m_rawAfterCr = c == '\r';
            start = stop + 1;
        }
    }
    m_raw.remove(0, end);
    return text;
}

// Decodes a line or a part of a long one. Once a part has failed, later parts of that line are not
// tried as UTF-8 again, and the line is noted just once; parts decoded before the failure stay as
// they are.
QString ImportLineReader::DecodeLinePart(QByteArrayView bytes) {
    if (!m_rawLineBad && ImportSource::IsUtf8(bytes, false)) return QString::fromUtf8(bytes);
    if (!m_rawLineBad) NoteLineNotUtf8();
    m_rawLineBad = true;
    // Bytes of 0x80..0x9F are Windows-1252's letters and signs, which Latin-9 would make
    // invisible control characters.
    bool windows = false;
    for (const char c : bytes) windows = windows || (quint8(c) >= 0x80 && quint8(c) <= 0x9F);
    return TextEncoding::Decode(bytes.toByteArray(), windows ? QStringLiteral("WINDOWS-1252") : QStringLiteral("ISO-8859-15"));
}

void ImportLineReader::NoteLineNotUtf8() {
    ++m_linesNotUtf8;
    // The count goes on after the list is full, so the total stays right while the list keeps only
    // the first numbers.
    if (m_firstLinesNotUtf8.size() < kNotUtf8Kept) m_firstLinesNotUtf8.append(m_rawLine);
}

// Finds where a piece of an overlong line ends: behind the last character within maxChars that the
// rule accepts, otherwise behind the first one further on, so a piece can exceed maxChars. With
// maxChars 10 and an accepted character at offset 7 the piece has 8 characters. The caller makes
// sure that more than maxChars characters are there.
qsizetype ImportLineReader::CutPosition(qsizetype end, qsizetype maxChars, CutRule canCut) {
    const qsizetype reach = m_position + maxChars;  // the piece ends before this position
    if (!canCut) return reach;
    const QChar* data = m_buffer.constData();
    for (qsizetype i = reach - 1; i >= m_position; --i)
        if (canCut(data[i])) return i + 1;
    // Nothing within reach: the first place further on, searched once per character.
    for (qsizetype i = qMax(reach, m_cutScanned); i < end; ++i)
        if (canCut(data[i])) return i + 1;
    // Everything before end has been refused, so after the next block the search starts here;
    // otherwise a long line without a place to cut would be searched again with every block.
    m_cutScanned = end;
    return -1;
}

// Hands out the next piece of a line without its line end; lineEnds tells whether the line is
// complete. False means the end of the file or a failed read.
bool ImportLineReader::ReadPiece(QString& piece, bool& lineEnds, qsizetype maxChars, CutRule canCut) {
    // A limit of zero would yield empty pieces without moving on.
    maxChars = qMax<qsizetype>(1, maxChars);
    for (;;) {
        // Fetched anew in each round, because Fill changes the buffer and may move its characters.
        const QChar* data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        // The line end, searched once per character however often the buffer grows.
        qsizetype end = qMax(m_scanned, m_position);
        bool found = false;
        for (; end < size; ++end) {
            const QChar c = data[end];
            if (c != u'\n' && c != u'\r') continue;
            if (c == u'\r' && end + 1 == size && !m_endOfFile) break;  // LF may follow in the next block
            found = true;
            break;
        }
        m_scanned = end;
        // Without a rule and with maxChars 4, the line "abcdef" comes as "abcd" with lineEnds
        // false and then "ef" with lineEnds true. A remainder of exactly maxChars is not cut
        // again.
        if (end - m_position > maxChars) {
            const qsizetype cut = CutPosition(end, maxChars, canCut);
            if (cut >= 0) {
                piece = m_buffer.mid(m_position, cut - m_position);
                m_position = cut;
                m_cutScanned = m_position;
                lineEnds = false;
                return true;
            }
        }
        if (found) {
            piece = m_buffer.mid(m_position, end - m_position);
            m_position = end + 1;
            // CR LF is skipped as one line end; taken singly, the LF would produce an empty line.
            // The LF is already in the buffer, since a CR at its very end waits for the next
            // block.
            if (data[end] == u'\r' && m_position < size && data[m_position] == u'\n') ++m_position;
            m_scanned = m_cutScanned = m_position;
            lineEnds = true;
            return true;
        }
        if (m_endOfFile) {
            // Nothing left behind the last line end means no further line, so a file that ends in
            // a line end gives no empty line at its close.
            if (m_position >= size) return false;
            piece = m_buffer.mid(m_position);
            m_position = m_scanned = m_cutScanned = size;
            lineEnds = true;
            return true;
        }
        // Reaching the end of the file is no reason to stop here: the next round still hands out
        // the last line, or accepts a CR that was waiting for an LF.
        if (!Fill() && m_failed) return false;
    }
}
