// ConvertHTMLToText: the transcript of a source element.
#include "htmleditor/PageGeneration.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The named character references of HTML 4 (those that mail written by hand uses),
// with "apos" from XHTML.
const QHash<QString, char32_t>& NamedReferences() {
    // Built on the first call and shared afterwards, so lookups don't rebuild it. Keys carry no
    // "&" or ";" and keep their letter case, because "Auml" and "auml" are different characters.
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        // Latin-1: U+00A0 to U+00FF in order.
        static const char* latin1[] = {
            "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
            "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
            "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",
            "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute",
            "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash",
            "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde",
            "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc",
            "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave",
            "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};
        // The position in the array is the code: "nbsp" at 0 gives U+00A0, "copy" at 9 gives
        // U+00A9 and "yuml" at 95 gives U+00FF. Inserting, dropping or reordering a name would
        // shift the characters of the names after it, and the array must keep its 96 entries.
        for (int i = 0; i < 96; ++i) t.insert(QString::fromLatin1(latin1[i]), char32_t(0xA0 + i));
        // Greek: U+0391 to U+03A9 (no U+03A2) and U+03B1 to U+03C9.
        static const char* greekUpper[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta",
                                           "Iota", "Kappa", "Lambda", "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho",
                                           nullptr, "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi", "Omega"};
        // One index serves both alphabets: "Alpha" at 0 gives U+0391 and, in lower case, U+03B1;
        // "Omega" at 24 gives U+03A9 and U+03C9. The null at 17 keeps "Sigma" and its successors
        // on their codes.
        for (int i = 0; i < 25; ++i) {
            if (!greekUpper[i]) continue;
            const QString name = QString::fromLatin1(greekUpper[i]);
            t.insert(name, char32_t(0x391 + i));
            t.insert(name.toLower(), char32_t(0x3B1 + i));
        }
        // Position 17 is skipped in the loop, so its lower-case code, 0x3B1 + 17 = 0x3C2 (the
        // final sigma), has to be entered by hand.
        t.insert(QStringLiteral("sigmaf"), 0x3C2);
        static const struct { const char* name; char32_t code; } others[] = {
            {"quot", 0x22}, {"amp", 0x26}, {"lt", 0x3C}, {"gt", 0x3E}, {"apos", 0x27}, {"OElig", 0x152},
            {"oelig", 0x153}, {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178}, {"fnof", 0x192},
            {"circ", 0x2C6}, {"tilde", 0x2DC}, {"thetasym", 0x3D1}, {"upsih", 0x3D2}, {"piv", 0x3D6},
            {"ensp", 0x2002}, {"emsp", 0x2003}, {"thinsp", 0x2009}, {"zwnj", 0x200C}, {"zwj", 0x200D},
            {"lrm", 0x200E}, {"rlm", 0x200F}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018},
            {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
            {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026}, {"permil", 0x2030},
            {"prime", 0x2032}, {"Prime", 0x2033}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"oline", 0x203E},
            {"frasl", 0x2044}, {"euro", 0x20AC}, {"image", 0x2111}, {"weierp", 0x2118}, {"real", 0x211C},
            {"trade", 0x2122}, {"alefsym", 0x2135}, {"larr", 0x2190}, {"uarr", 0x2191}, {"rarr", 0x2192},
            {"darr", 0x2193}, {"harr", 0x2194}, {"crarr", 0x21B5}, {"lArr", 0x21D0}, {"uArr", 0x21D1},
            {"rArr", 0x21D2}, {"dArr", 0x21D3}, {"hArr", 0x21D4}, {"forall", 0x2200}, {"part", 0x2202},
            {"exist", 0x2203}, {"empty", 0x2205}, {"nabla", 0x2207}, {"isin", 0x2208}, {"notin", 0x2209},
            {"ni", 0x220B}, {"prod", 0x220F}, {"sum", 0x2211}, {"minus", 0x2212}, {"lowast", 0x2217},
            {"radic", 0x221A}, {"prop", 0x221D}, {"infin", 0x221E}, {"ang", 0x2220}, {"and", 0x2227},
            {"or", 0x2228}, {"cap", 0x2229}, {"cup", 0x222A}, {"int", 0x222B}, {"there4", 0x2234},
            {"sim", 0x223C}, {"cong", 0x2245}, {"asymp", 0x2248}, {"ne", 0x2260}, {"equiv", 0x2261},
            {"le", 0x2264}, {"ge", 0x2265}, {"sub", 0x2282}, {"sup", 0x2283}, {"nsub", 0x2284},
            {"sube", 0x2286}, {"supe", 0x2287}, {"oplus", 0x2295}, {"otimes", 0x2297}, {"perp", 0x22A5},
            {"sdot", 0x22C5}, {"lceil", 0x2308}, {"rceil", 0x2309}, {"lfloor", 0x230A}, {"rfloor", 0x230B},
            {"lang", 0x2329}, {"rang", 0x232A}, {"loz", 0x25CA}, {"spades", 0x2660}, {"clubs", 0x2663},
            {"hearts", 0x2665}, {"diams", 0x2666}};
        for (const auto& entry : others) t.insert(QString::fromLatin1(entry.name), entry.code);
        return t;
    }();
    return table;
}

// Zero, surrogate halves and values above U+10FFFF are no characters that text can hold, so they
// become U+FFFD, the replacement character. The result is appended to out, whose earlier content
// stays.
void AppendCode(QString& out, char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    // A code above U+FFFF takes two UTF-16 units: "&#x1F600;" adds a surrogate pair, so out can
    // grow by two for one reference.
    out += QString::fromUcs4(&code, 1);
}

// Decodes "&name;", "&#123;" and "&#x7B;"; an "&" that starts none stays.
QString DecodeReferences(const QString& text) {
    // Text without "&" has nothing to decode and is returned unchanged, without the walk through
    // its characters.
    if (!text.contains(u'&')) return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'&') {
            out += c;
            continue;
        }
        // A reference needs its closing semicolon at most 40 places after the "&"; otherwise the
        // "&" is ordinary text. In "Fish & chips; peas" a semicolon is near enough, but " chips"
        // is no known name, so the "&" is kept there too.
        const qsizetype semicolon = text.indexOf(u';', i + 1);
        if (semicolon < 0 || semicolon - i > 40) {
            out += c;
            continue;
        }
        const QString body = text.mid(i + 1, semicolon - i - 1);
        bool decoded = false;
        // Two characters are the least a numeric reference can have, and body[1] is read next. A
        // lone "#" goes to the name lookup and is not found there.
        if (body.size() >= 2 && body[0] == u'#') {
            const bool hex = body[1] == u'x' || body[1] == u'X';
            const QString digits = body.mid(hex ? 2 : 1);
            // "&#x;" leaves no digits after the marker and so is not decoded. One character
            // outside the number base likewise rejects the whole reference, which then stays as
            // typed.
            bool ok = !digits.isEmpty();
            for (QChar d : digits)
                ok = ok && (hex ? d.isDigit() || (d.toLower() >= u'a' && d.toLower() <= u'f') : (d >= u'0' && d <= u'9'));
            if (ok) {
                // The length is tested before converting, so a long run of digits can't overflow.
                // More than eight digits, leading zeros included, give 0x110000, one above the
                // highest code point, which the next line turns into U+FFFD. "&#x7B;" has the
                // digits "7B", read in base 16 as 123, which is "{".
                const qulonglong code = digits.size() > 8 ? 0x110000 : digits.toULongLong(nullptr, hex ? 16 : 10);
                AppendCode(out, code > 0x10FFFF ? 0xFFFD : char32_t(code));
                decoded = true;
            }
        } else {
            // The lookup is exact, so "&amp;" is decoded while "&AMP;" stays as it is.
            const auto it = NamedReferences().constFind(body);
            if (it != NamedReferences().constEnd()) {
                AppendCode(out, *it);
                decoded = true;
            }
        }
        // The loop's own increment then steps past the semicolon. Decoded characters are not
        // looked at again, so "&amp;lt;" becomes "&lt;" and not "<". Without a match only the "&"
        // is copied, and the walk goes on with the character after it.
        if (decoded)
            i = semicolon;
        else
            out += c;
    }
    return out;
}

}  // namespace

namespace PageGeneration {

// The order of the steps matters: line breaks are settled while the tags are still there, then
// markup is removed, and references are decoded last. "A&lt;b&gt;<br>C" thus gives "A<b>", a
// newline and "C".
QString ConvertHTMLToText(const QString& html) {
    QString text = html;
    // The source's own line ends must go first; after the replacements below, this would delete
    // the newlines they put in.
    text.remove(u'\r');
    text.remove(u'\n');
    text.replace(QLatin1String("<br>"), QLatin1String("\n"), Qt::CaseInsensitive);
    text.replace(QLatin1String("<br/>"), QLatin1String("\n"), Qt::CaseInsensitive);
    text.replace(QLatin1String("<br />"), QLatin1String("\n"), Qt::CaseInsensitive);
    // The pattern has to match across line ends, because a "<br>" inside a comment has already
    // become a newline. The lazy quantifier ends the match at the nearest "-->", so text between
    // two comments survives.
    static const QRegularExpression comments(QStringLiteral("<!--.+?-->"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<.+?>"), QRegularExpression::DotMatchesEverythingOption);
    // Comments go before tags because they may contain ">". From "<!-- <b> -->" the tag pattern
    // alone would take "<!-- <b>" and leave " -->" in the text.
    text.remove(comments);
    text.remove(tags);
    // Decoding earlier would turn "&lt;b&gt;" into "<b>", and the tag removal would then delete
    // text that the reader was meant to see.
    return DecodeReferences(text);
}

}  // namespace PageGeneration
