/*
 * Turns RTF into a list of styled runs and writes such runs back as RTF. Reading is one pass of
 * Reader: braces push and pop a GroupState, control words change the top state or produce
 * characters, and Character sends each character to a run, the font table or the colour table, or
 * drops it, as the state's destination says. Bytes from hexadecimal escapes gather in m_pending
 * until Flush decodes them, which has to happen before the state or the output moves on. Writing
 * collects fonts and colours first, because the runs refer to them by index.
 */
#include "codecs/RtfCodec.h"

#include "codecs/TextEncoding.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QVector>

#include <cmath>
#include <limits>

namespace {

// Counted in half-points like \fs: 24 is 12 points.
constexpr int kDefaultHalfPoints = 24;

enum class Destination { Text, Skip, FontTable, ColourTable };

// The formatting in force within one brace group. "{" copies the enclosing state and "}" drops the
// copy, so a change, including a skipped destination, reaches nested groups but ends with its own
// group.
struct GroupState {
    int font = -1;  // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    int colourIndex = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
int HexValue(QChar c) {
    if (IsDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Destinations whose text is never shown.
bool IsSkippedDestination(const QString& word) {
    static const QStringList words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("object"),
        QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("headerf"),
        QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"), QStringLiteral("footerf"),
        QStringLiteral("footnote"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"), QStringLiteral("rsidtbl"), QStringLiteral("generator"), QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"), QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
        QStringLiteral("datastore"), QStringLiteral("filetbl"), QStringLiteral("fldinst"), QStringLiteral("nonshppict"),
        QStringLiteral("shppict"), QStringLiteral("annotation"), QStringLiteral("atnid"), QStringLiteral("author"),
        QStringLiteral("operator"), QStringLiteral("title"), QStringLiteral("subject"), QStringLiteral("company"),
        QStringLiteral("doccomm"), QStringLiteral("keywords"), QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"),
        QStringLiteral("expandedcolortbl"), QStringLiteral("pgdsctbl"), QStringLiteral("falt"),
        QStringLiteral("panose"), QStringLiteral("template")};
    return words.contains(word);
}

// The code page that a font's character set stands for; empty: the document's.
QString CodePageOfCharset(int charset) {
    // Charset 0 and numbers not listed here give an empty name, and CurrentCodePage then takes the
    // document's page.
    switch (charset) {
    case 77: return QStringLiteral("MACINTOSH");
    case 128: return QStringLiteral("CP932");
    case 129: return QStringLiteral("CP949");
    case 134: return QStringLiteral("CP936");
    case 136: return QStringLiteral("CP950");
    case 161: return QStringLiteral("CP1253");
    case 162: return QStringLiteral("CP1254");
    case 163: return QStringLiteral("CP1258");
    case 177: return QStringLiteral("CP1255");
    case 178: return QStringLiteral("CP1256");
    case 186: return QStringLiteral("CP1257");
    case 204: return QStringLiteral("CP1251");
    case 222: return QStringLiteral("CP874");
    case 238: return QStringLiteral("CP1250");
    case 255: return QStringLiteral("CP437");
    default: return QString();
    }
}

// 1251 gives "CP1251"; a missing or negative number falls back to CP1252.
QString CodePageOfAnsiCpg(int cpg) {
    if (cpg == 65001) return QStringLiteral("UTF-8");
    if (cpg == 10000) return QStringLiteral("MACINTOSH");
    if (cpg <= 0) return QStringLiteral("CP1252");
    return QStringLiteral("CP%1").arg(cpg);
}

class Reader {
public:
    explicit Reader(const QString& rtf) : m_in(rtf) {}

    StyledText Read() {
        const qsizetype n = m_in.size();
        qsizetype i = 0;
        while (i < n && !m_done) {
            const QChar c = m_in[i];
            if (c == u'{') {
                // Pending bytes belong to the outer group, so they are decoded before the copy for
                // the inner one is pushed.
                Flush();
                // Nesting past the limit ends the reading; the runs found so far are still
                // returned.
                if (m_stack.size() >= Rtf::kMaxGroupDepth) break;
                m_stack.push_back(m_stack.isEmpty() ? GroupState() : m_stack.last());
                // A fallback does not reach across a brace, so units still to be skipped are
                // forgotten here and at "}".
                m_skip = 0;
                ++i;
                continue;
            }
            if (c == u'}') {
                Flush();
                EndGroup();
                m_skip = 0;
                ++i;
                continue;
            }
            if (m_stack.isEmpty()) break;  // text outside the document's group
            if (c == u'\\') {
                i = ControlWord(i + 1);
                continue;
            }
            ++i;
            // Line ends in the source are layout: they are neither text nor a fallback unit.
            // Paragraphs come from \par.
            if (c == u'\r' || c == u'\n') continue;
            if (c == u'\t') {
                if (SkipOne()) continue;
                Flush();
                Character(u'\t');
                continue;
            }
            if (c.unicode() < 0x20) continue;
            if (SkipOne()) continue;
            Flush();
            Character(c);
        }
        // A text that is cut off can end with bytes still waiting to be decoded.
        Flush();
        return std::move(m_result);
    }

private:
    GroupState& State() { return m_stack.last(); }

    void EndGroup() {
        if (m_stack.isEmpty()) {
            m_done = true;
            return;
        }
        const GroupState ending = m_stack.takeLast();
        // Stores a font name that ends without ";", as in {\f1 Arial}. After {\f1 Arial;} the
        // definition is already closed and m_fontDefinition is -1.
        if (ending.destination == Destination::FontTable && m_fontDefinition >= 0) EndFontDefinition();
        if (m_stack.isEmpty()) m_done = true;  // the document's group is closed
    }

    // Reads a control word or symbol starting at i (just after the backslash); returns
    // the position after it.
    qsizetype ControlWord(qsizetype i) {
        const qsizetype n = m_in.size();
        if (i >= n) return n;  // a lone backslash at the end
        const QChar c = m_in[i];
        if (!IsLetter(c)) return ControlSymbol(c, i + 1);
        const qsizetype start = i;
        while (i < n && IsLetter(m_in[i])) ++i;
        const QString word = m_in.mid(start, i - start);
        bool hasParameter = false;
        bool negative = false;
        qint64 value = 0;
        // A hyphen is a sign only with a digit behind it; otherwise it stays in the text.
        if (i < n && m_in[i] == u'-' && i + 1 < n && IsDigit(m_in[i + 1])) {
            negative = true;
            ++i;
        }
        while (i < n && IsDigit(m_in[i])) {
            hasParameter = true;
            // Digits are still consumed once value has reached the int maximum, but no longer
            // added, so a very long number cannot overflow. The largest value possible here is cut
            // back to the maximum after the loop.
            if (value < std::numeric_limits<int>::max()) value = value * 10 + (m_in[i].unicode() - u'0');
            ++i;
        }
        if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
        const int parameter = int(negative ? -value : value);
        // One space ends the control word and is swallowed; a second one is text.
        if (i < n && m_in[i] == u' ') ++i;
        // The N units after \binN are raw data that may hold braces or backslashes, so they are
        // jumped over unread, at most to the end of the text.
        if (word == u"bin") {
            Flush();
            const qsizetype skip = hasParameter && parameter > 0 ? parameter : 0;
            return qMin(n, i + skip);
        }
        if (word != u"u" && SkipOne()) return i;
        if (word != u"u") Flush();
        Apply(word, hasParameter, parameter);
        return i;
    }

    qsizetype ControlSymbol(QChar c, qsizetype i) {
        const qsizetype n = m_in.size();
        if (c == u'\'') {
            // Two hexadecimal digits; a cut-off escape is dropped.
            if (i + 2 > n) return n;
            const int high = HexValue(m_in[i]);
            const int low = HexValue(m_in[i + 1]);
            if (high < 0 || low < 0) return i;  // not an escape: what follows is read as text
            // \'e4 gives 14 * 16 + 4 = 228, which is "ä" in CP1252.
            const int byte = high * 16 + low;
            if (SkipOne()) return i + 2;
            if (State().destination == Destination::Skip) return i + 2;
            const QString page = CurrentCodePage();
            // Bytes of one page are kept together because a character can take two of them:
            // \'82\'a0 in CP932 is a single kana. A change of page decodes what was gathered
            // before it.
            if (!m_pending.isEmpty() && page != m_pendingPage) Flush();
            m_pendingPage = page;
            m_pending += char(byte);
            return i + 2;
        }
        if (c == u'*') {
            // Drops the rest of the group, unless \fonttbl or \colortbl follows and sets its own
            // destination.
            State().destination = Destination::Skip;
            return i;
        }
        if (SkipOne()) return i;
        Flush();
        switch (c.unicode()) {
        case '\\': case '{': case '}': Character(c); break;
        case '~': Character(QChar(0x00A0)); break;
        case '_': Character(QChar(0x2011)); break;
        case '\r': case '\n': Character(u'\n'); break;  // "\" before a line end is a paragraph end
        case '\t': Character(u'\t'); break;
        default: break;  // "\-" (optional hyphen) and unknown symbols show nothing
        }
        return i;
    }

    // While the fallback of a \uN character is being skipped, counts one unit off.
    bool SkipOne() {
        if (m_skip <= 0) return false;
        --m_skip;
        return true;
    }

    void Apply(const QString& word, bool hasParameter, int parameter) {
        GroupState& s = State();
        // \b and \b1 switch bold on, \b0 switches it off.
        const bool on = !hasParameter || parameter != 0;
        if (word == u"u") {
            Flush();
            int code = parameter;
            if (code < 0) code += 65536;
            // A character given by number is text even where ";" would end a font name.
            Character(code >= 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter), true);
            m_skip = s.unicodeSkip;
            return;
        }
        if (word == u"uc") { s.unicodeSkip = qBound(0, parameter, 16); return; }
        // The words that open a destination are tested before the current destination is, so they
        // also take effect inside a table or a skipped group.
        if (word == u"fonttbl") { s.destination = Destination::FontTable; m_fontDefinition = -1; return; }
        if (word == u"colortbl") { s.destination = Destination::ColourTable; ResetColourDefinition(); return; }
        if (IsSkippedDestination(word)) { s.destination = Destination::Skip; return; }
        if (s.destination == Destination::FontTable) {
            if (word == u"f") {
                // A new \f closes an entry that had no ";" before the next one starts.
                if (m_fontDefinition >= 0) EndFontDefinition();
                m_fontDefinition = parameter;
                m_fontName.clear();
            } else if (word == u"fcharset" && m_fontDefinition >= 0) {
                // Kept apart from the name because CurrentCodePage needs the charset while the
                // bytes of that very name are being read.
                m_fontCharsets.insert(m_fontDefinition, parameter);
            }
            return;
        }
        if (s.destination == Destination::ColourTable) {
            const int part = qBound(0, parameter, 255);
            if (word == u"red") { m_red = part; m_colourSet = true; }
            else if (word == u"green") { m_green = part; m_colourSet = true; }
            else if (word == u"blue") { m_blue = part; m_colourSet = true; }
            return;
        }
        if (s.destination == Destination::Skip) return;
        if (word == u"b") s.bold = on;
        else if (word == u"i") s.italic = on;
        else if (word == u"ulnone") s.underline = false;
        else if (word == u"ul") s.underline = on;
        else if (word.startsWith(u"ul") && word != u"ulc") s.underline = on;
        else if (word == u"fs") s.halfPoints = parameter < 0 ? kDefaultHalfPoints : qMin(parameter, 100000);
        else if (word == u"cf") s.colourIndex = parameter;
        else if (word == u"f") s.font = parameter;
        else if (word == u"plain") {
            s.bold = s.italic = s.underline = false;
            s.halfPoints = kDefaultHalfPoints;
            s.font = -1;
            s.colourIndex = 0;
        }
        else if (word == u"par" || word == u"line" || word == u"page" || word == u"row" || word == u"sect")
            Character(u'\n');
        else if (word == u"tab" || word == u"cell") Character(u'\t');
        else if (word == u"emdash") Character(QChar(0x2014));
        else if (word == u"endash") Character(QChar(0x2013));
        else if (word == u"lquote") Character(QChar(0x2018));
        else if (word == u"rquote") Character(QChar(0x2019));
        else if (word == u"ldblquote") Character(QChar(0x201C));
        else if (word == u"rdblquote") Character(QChar(0x201D));
        else if (word == u"bullet") Character(QChar(0x2022));
        else if (word == u"emspace") Character(QChar(0x2003));
        else if (word == u"enspace") Character(QChar(0x2002));
        else if (word == u"deff") m_defaultFont = parameter;
        else if (word == u"ansicpg") m_codePage = CodePageOfAnsiCpg(parameter);
        else if (word == u"mac") m_codePage = QStringLiteral("MACINTOSH");
        else if (word == u"pc") m_codePage = QStringLiteral("CP437");
        else if (word == u"pca") m_codePage = QStringLiteral("CP850");
        // every other control word is skipped
    }

    QString CurrentCodePage() const {
        if (m_stack.isEmpty()) return m_codePage;
        const GroupState& s = m_stack.last();
        // Within the font table the entry being defined decides; elsewhere it is the group's font,
        // or the default font when none is set.
        const int font = s.destination == Destination::FontTable ? m_fontDefinition
                         : s.font >= 0                            ? s.font
                                                                  : m_defaultFont;
        const QString page = CodePageOfCharset(m_fontCharsets.value(font, 0));
        return page.isEmpty() ? m_codePage : page;
    }

    // Decodes with the page noted when the bytes were gathered, but Character applies the state as
    // it is now. Callers therefore flush before they change the state or add a character.
    void Flush() {
        if (m_pending.isEmpty()) return;
        const QByteArray bytes = m_pending;
        m_pending.clear();
        const QString text = TextEncoding::Decode(bytes, m_pendingPage);
        for (QChar c : text) Character(c);
    }

    void Character(QChar c, bool literal = false) {
        if (m_stack.isEmpty()) return;
        GroupState& s = m_stack.last();
        switch (s.destination) {
        case Destination::Skip: return;
        case Destination::FontTable:
            if (c == u';' && !literal) {
                if (m_fontDefinition >= 0) EndFontDefinition();
            } else if (m_fontDefinition >= 0) {
                m_fontName += c;
            }
            return;
        case Destination::ColourTable:
            if (c == u';') {
                // Packed as 0xRRGGBB: \red255\green128\blue0 becomes 0xFF8000. An empty entry is
                // stored too, so that the positions keep matching the \cf numbers.
                m_colours.push_back(m_colourSet ? (quint32(m_red) << 16 | quint32(m_green) << 8 | quint32(m_blue))
                                                : 0u);
                ResetColourDefinition();
            }
            return;
        case Destination::Text: break;
        }
        const int font = s.font >= 0 ? s.font : m_defaultFont;
        // Characters join the last run while their style is the same, so control words that change
        // nothing do not split the text.
        if (m_result.runs.isEmpty() || !Matches(m_result.runs.last(), s, font)) {
            StyleRun run;
            // A font number missing from the table gets the name of the default font, or an empty
            // name if that is missing as well.
            run.fontFamily = m_fonts.value(font, m_fonts.value(m_defaultFont));
            run.size = s.halfPoints / 2.0;
            // Index 0 and indexes outside the table give 0, which is black.
            run.colour = s.colourIndex > 0 && s.colourIndex < m_colours.size() ? m_colours[s.colourIndex] : 0u;
            run.bold = s.bold;
            run.italic = s.italic;
            run.underline = s.underline;
            m_result.runs.push_back(run);
            m_lastFont = font;
            m_lastColourIndex = s.colourIndex;
        }
        m_result.runs.last().text += c;
    }

    bool Matches(const StyleRun& run, const GroupState& s, int font) const {
        if (run.bold != s.bold || run.italic != s.italic || run.underline != s.underline) return false;
        if (run.size != s.halfPoints / 2.0) return false;
        // The table is looked up only when the font number differs from that of the last run; two
        // numbers with the same name continue the run.
        if (font != m_lastFont && m_fonts.value(font, m_fonts.value(m_defaultFont)) != run.fontFamily) return false;
        if (s.colourIndex != m_lastColourIndex) {
            const quint32 colour =
                s.colourIndex > 0 && s.colourIndex < m_colours.size() ? m_colours[s.colourIndex] : 0u;
            if (colour != run.colour) return false;
        }
        return true;
    }

    void EndFontDefinition() {
        m_fonts.insert(m_fontDefinition, m_fontName.trimmed());
        m_fontDefinition = -1;
        m_fontName.clear();
    }

    void ResetColourDefinition() {
        m_red = m_green = m_blue = 0;
        m_colourSet = false;
    }

    // A reference, so the text must outlive the reader.
    const QString& m_in;
    // Empty before the first "{" and after the last "}"; State() needs at least one entry.
    QVector<GroupState> m_stack;
    StyledText m_result;
    bool m_done = false;
    int m_skip = 0;
    QByteArray m_pending;
    QString m_pendingPage;
    QString m_codePage = QStringLiteral("CP1252");
    int m_defaultFont = 0;
    QHash<int, QString> m_fonts;
    QHash<int, int> m_fontCharsets;
    // -1 while no entry is open; characters in the font table are then dropped.
    int m_fontDefinition = -1;
    QString m_fontName;
    QVector<quint32> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    // The font and colour numbers behind the newest run. Character sets them with the first run,
    // before Matches reads them.
    int m_lastFont = -2;
    int m_lastColourIndex = -1;
};

// Writes text so that Reader gets the same characters back, using ASCII alone. In a font name,
// line feeds, tabs and ";" are written by number, since \par and \tab add nothing to a name and a
// bare ";" would end it.
void AppendEscaped(QString& out, const QString& text, bool inFontTable) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\n' && !inFontTable) {
            out += QLatin1String("\\par\n");
        } else if (u == u'\t' && !inFontTable) {
            out += QLatin1String("\\tab ");
        } else if (u < 0x20 || u >= 0x7F || (inFontTable && u == u';')) {
            out += QLatin1String("\\u");
            out += QString::number(u > 32767 ? int(u) - 65536 : int(u));
            out += u'?';
        } else {
            out += c;
        }
    }
}

}  // namespace

QString StyledText::PlainText() const {
    QString text;
    for (const StyleRun& run : runs) text += run.text;
    return text;
}

StyledText StyledText::FromRtf(const QString& rtf) {
    // Text that does not begin as RTF, even through a leading space, gives an empty result rather
    // than an error.
    if (!rtf.startsWith(QLatin1String("{\\rtf"), Qt::CaseInsensitive)) return {};
    return Reader(rtf).Read();
}

QString StyledText::ToRtf() const {
    QStringList fonts;
    QList<quint32> colours;
    for (const StyleRun& run : runs) {
        if (!fonts.contains(run.fontFamily)) fonts << run.fontFamily;
        if (!colours.contains(run.colour)) colours << run.colour;
    }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    // Without runs the table still gets one nameless font, which \deff0 refers to.
    if (fonts.isEmpty()) fonts << QString();
    for (int i = 0; i < fonts.size(); ++i) {
        out += QStringLiteral("{\\f%1\\fnil ").arg(i);
        AppendEscaped(out, fonts[i], true);
        out += QLatin1String(";}");
    }
    // The empty first entry takes index 0, so the first real colour has index 1 and the runs write
    // indexOf() + 1.
    out += QLatin1String("}{\\colortbl;");
    for (quint32 colour : colours)
        out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                   .arg((colour >> 16) & 0xFF)
                   .arg((colour >> 8) & 0xFF)
                   .arg(colour & 0xFF);
    out += QLatin1String("}\n\\pard");
    for (const StyleRun& run : runs) {
        // Runs are not wrapped in groups, so \plain first clears the bold, italic and underline of
        // the run before. Sizes are rounded to half-points: 10.5 becomes \fs21.
        out += QStringLiteral("\\plain\\f%1\\fs%2\\cf%3")
                   .arg(fonts.indexOf(run.fontFamily))
                   .arg(qMax(0, int(std::lround(run.size * 2))))
                   .arg(colours.indexOf(run.colour) + 1);
        if (run.bold) out += QLatin1String("\\b");
        if (run.italic) out += QLatin1String("\\i");
        if (run.underline) out += QLatin1String("\\ul");
        // Ends the last control word; without it a run starting with "2" would turn \cf1 into
        // \cf12. The reader swallows this space.
        out += u' ';
        AppendEscaped(out, run.text, false);
    }
    out += QLatin1String("}");
    return out;
}
