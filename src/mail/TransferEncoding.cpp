#include "mail/TransferEncoding.h"

#include <array>
#include <cstring>

namespace {

constexpr int kMaxLine = 76;  // characters on an encoded line, a soft break's "=" included

// Bytes that may stand as they are inside a line (a space or tab not at its end).
constexpr auto kLiteral = [] {
    std::array<bool, 256> table{};
    for (int c = 33; c <= 126; ++c) table[size_t(c)] = c != '=';
    table[' '] = table['\t'] = true;
    return table;
}();

bool StartsFromLine(const unsigned char* at, const unsigned char* end) {
    return end - at >= 5 && at[0] == 'F' && at[1] == 'r' && at[2] == 'o' && at[3] == 'm' && at[4] == ' ';
}

}  // namespace

QByteArray EncodeQuotedPrintable(const QByteArray& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const qsizetype n = bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const unsigned char* const end = p + n;
    QByteArray out;
    // Every byte takes at most 3 characters; a soft break (2) ends a line that holds at
    // least 25 bytes; and one final soft break.
    out.resize(n * 3 + n / 8 + 8);
    char* const begin = out.data();
    char* o = begin;
    while (p < end) {
        const auto* newline = static_cast<const unsigned char*>(std::memchr(p, '\n', size_t(end - p)));
        const unsigned char* const lineEnd = newline ? newline : end;
        int column = 0;
        for (const unsigned char* q = p; q < lineEnd; ++q) {
            // Most bytes stand as they are: copy such a run in a tight loop while it
            // neither starts a line, nor ends one, nor needs a soft break.
            if (column > 0) {
                const unsigned char* const runEnd = q + qMin<qsizetype>(lineEnd - 1 - q, kMaxLine - 2 - column);
                const unsigned char* const runStart = q;
                while (q < runEnd && kLiteral[*q]) *o++ = char(*q++);
                column += int(q - runStart);
            }
            const unsigned char c = *q;
            const bool last = q + 1 == lineEnd;
            bool literal = kLiteral[c] && !(last && (c == ' ' || c == '\t'));
            if (column == 0 && c == 'F' && StartsFromLine(q, end)) literal = false;
            // Room for this character and, unless it ends the line, a soft break after it.
            if (column + (literal ? 1 : 3) > (last ? kMaxLine : kMaxLine - 1)) {
                *o++ = '=';
                *o++ = '\n';
                column = 0;
                // The character now starts a line: it may be the "F" of "From " there.
                if (c == 'F' && StartsFromLine(q, end)) literal = false;
            }
            if (literal) {
                *o++ = char(c);
                column += 1;
            } else {
                *o++ = '=';
                *o++ = kHex[c >> 4];
                *o++ = kHex[c & 15];
                column += 3;
            }
        }
        if (!newline) {
            // The text does not end with a line end: a soft break ends its last line.
            *o++ = '=';
            *o++ = '\n';
            break;
        }
        *o++ = '\n';
        p = newline + 1;
    }
    out.truncate(o - begin);
    return out;
}

QByteArray EncodeBase64Lines(const QByteArray& bytes) {
    const QByteArray flat = bytes.toBase64();
    QByteArray out;
    out.reserve(flat.size() + flat.size() / kMaxLine + 2);
    for (qsizetype i = 0; i < flat.size(); i += kMaxLine) {
        out.append(flat.constData() + i, qMin<qsizetype>(kMaxLine, flat.size() - i));
        out += '\n';
    }
    return out;
}
