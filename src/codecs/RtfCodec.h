#pragma once
// Styled text stored as RTF: a small reader and writer of our own for the subset that
// the styled text areas write (font and colour tables, bold, italic, underline, size,
// colour, paragraphs, line breaks, tabs, \uN and \'hh characters, groups). Other
// control words and ignorable destinations are skipped. Damaged input ends in a
// result, never in a crash.
#include <QList>
#include <QString>

// A piece of text in one style. Paragraph ends and line breaks are "\n", tabs "\t".
struct StyleRun {
    QString text;
    QString fontFamily;
    double size = 12.0;      // points
    quint32 colour = 0;      // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool SameStyle(const StyleRun& other) const {
        return fontFamily == other.fontFamily && size == other.size && colour == other.colour &&
               bold == other.bold && italic == other.italic && underline == other.underline;
    }
    bool operator==(const StyleRun& other) const { return text == other.text && SameStyle(other); }
};

struct StyledText {
    // In text order; neighbouring runs differ in style and no run is empty.
    QList<StyleRun> runs;

    QString PlainText() const;

    // A text that does not begin with "{\rtf" (any letter case) gives no runs.
    static StyledText FromRtf(const QString& rtf);
    // The runs as one RTF document; FromRtf(ToRtf()) gives the same runs back when the
    // runs are as FromRtf makes them (sizes in half points, no empty run, neighbours
    // differing in style).
    QString ToRtf() const;
};

namespace Rtf {
// Groups nested deeper than this end the reading; what was read so far is kept.
constexpr int kMaxGroupDepth = 256;
}
