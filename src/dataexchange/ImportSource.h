#pragma once
// Reading an import file: the detection of its text encoding from a sample of its
// first bytes, and a reader that hands out its lines one at a time in that encoding
// (a line ends at CR LF, LF or CR; a single line end at the end adds no empty line).
// A UTF-8 file is read line by line: a line that is not UTF-8 (a file put together from
// files of two encodings, one line typed in another program) is read as Latin-9, or
// as Windows-1252 when it holds a byte of 0x80..0x9F, and the reader tells its number,
// so that the lines that are UTF-8 keep their characters and the user learns of the
// others.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace ImportSource {

enum class Encoding { None, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252, Latin9 };

// The detection looks at this many bytes from the start of the file.
constexpr qsizetype kSampleBytes = 256000;

struct Detection {
    Encoding encoding = Encoding::None;
    int byteOrderMarkLength = 0;  // bytes at the start that the reader skips
};

// The encoding of a sample, in this order: a byte-order mark (UTF-32 before UTF-16,
// then UTF-8); without one, the NUL pattern of UTF-32 or UTF-16 text; then UTF-8 (a
// character cut off by the end of the sample is left out of the test unless the
// sample is the whole file), also for a sample of which some lines are not UTF-8 as
// long as at least as many of its lines hold characters of UTF-8 beyond ASCII (a
// Latin-9 or Windows-1252 text almost never forms one); otherwise Windows-1252 when the
// sample holds a byte of 0x80..0x9F (which Latin-1 and Latin-9 would make invisible
// control characters), else ISO-8859-15. A sample with NULs in no UTF-16/32 pattern, and
// an empty one, fit none (Encoding::None).
Detection Detect(const QByteArray& sample, bool wholeFile);

// The encoding's name as the import reports it ("UTF8", "UTF16LE", "Windows1252",
// "ISOLatin9", ...).
QString EncodingName(Encoding encoding);

// Whether the bytes are well-formed UTF-8; with allowCutEnd an incomplete character
// at the very end counts as well-formed.
bool IsUtf8(QByteArrayView bytes, bool allowCutEnd);

}  // namespace ImportSource

// Hands out the lines of a file in a detected encoding, reading it in blocks. A long
// line comes in pieces, so that no single call reads or scans more than about one
// piece of it, however long the line is.
class ImportLineReader {
public:
    ImportLineReader() = default;
    ImportLineReader(const ImportLineReader&) = delete;
    ImportLineReader& operator=(const ImportLineReader&) = delete;

    // Where a piece of a long line may end: behind any character (null) or only behind
    // a character that the rule accepts.
    using CutRule = bool (*)(QChar);

    // Opens the file and skips its byte-order mark; false when it cannot be opened.
    bool Open(const QString& path, const ImportSource::Detection& detection);
    void Close();
    // The next piece of the current line, without the line end. When the rest of the
    // line is at most maxChars long it is the whole rest and lineEnds is true.
    // Otherwise it is the longest start of the rest of at most maxChars characters that
    // ends behind a character the rule accepts (with no such character within reach,
    // the start up to the first one further on, or the whole rest), and lineEnds is
    // false. False at the end of the file or when reading failed (Failed() tells which).
    bool ReadPiece(QString& piece, bool& lineEnds, qsizetype maxChars, CutRule canCut = nullptr);
    bool Failed() const { return m_failed; }

    // Of a UTF-8 file, the lines read so far that are not UTF-8: how many, and the numbers
    // (counted from 1) of the first kNotUtf8Kept of them.
    static constexpr int kNotUtf8Kept = 10;
    qint64 LinesNotUtf8() const { return m_linesNotUtf8; }
    const QList<qint64>& FirstLinesNotUtf8() const { return m_firstLinesNotUtf8; }

private:
    // Reads and decodes the next block; false at the end of the file or on failure.
    bool Fill();
    // The bytes of a UTF-8 file read so far, decoded up to the last line end (all of them
    // at the end of the file, or most of a line longer than a block), each line as UTF-8
    // when it is, else as Latin-9 or Windows-1252.
    QString DecodeUtf8Lines(bool atEnd);
    // One line's bytes, or a part of a long one, decoded; a line that is not UTF-8 counted.
    QString DecodeLinePart(QByteArrayView bytes);
    void NoteLineNotUtf8();
    // Where a piece of the rest of the line (which reaches up to end) may end; -1 when
    // it cannot end before end.
    qsizetype CutPosition(qsizetype end, qsizetype maxChars, CutRule canCut);

    QFile m_file;
    ImportSource::Encoding m_encoding = ImportSource::Encoding::None;
    std::optional<QStringDecoder> m_decoder;
    QString m_buffer;
    // Of a UTF-8 file: the bytes read but not yet decoded (the rest of the current line).
    QByteArray m_raw;
    qint64 m_rawLine = 1;        // the number of the line the first of them belongs to
    bool m_rawLineBad = false;   // that line is not UTF-8 (a part of it was decoded)
    bool m_rawAfterCr = false;   // the last decoded byte was a CR: an LF after it ends no line
    qint64 m_linesNotUtf8 = 0;
    QList<qint64> m_firstLinesNotUtf8;
    qsizetype m_position = 0;     // start of the rest of the current line
    qsizetype m_scanned = 0;      // the buffer up to here holds no line end behind m_position
    qsizetype m_cutScanned = 0;   // ... and no place to cut beyond the first maxChars
    bool m_endOfFile = false;
    bool m_failed = false;
};
