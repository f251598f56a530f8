#include "htmleditor/CssFontFamily.h"

#include <QStringList>

namespace CssFontFamily {
namespace {

// The name's letters, digits, blanks and hyphens, with runs of blanks made one and no
// blank at either end.
QString Cleaned(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.isLetter() || (c >= u'0' && c <= u'9') || c == u'-') out += c;
        else if ((c == u' ' || c == u'\t') && !out.isEmpty() && !out.endsWith(u' ')) out += u' ';
    }
    if (out.endsWith(u' ')) out.chop(1);
    return out;
}

// Lower case without blanks and hyphens: "Sans Serif", "SansSerif" and "sans-serif"
// compare equal.
QString Folded(const QString& name) {
    QString out;
    for (const QChar c : name)
        if (c != u' ' && c != u'-') out += c.toLower();
    return out;
}

// The names that stand for a generic family rather than for a face: the toolkit's own
// (QFont's default families and fontconfig's aliases) and the CSS keywords.
bool GenericName(const QString& folded, Generic& generic) {
    static const QList<QPair<QString, Generic>> names = {
        {QStringLiteral("sansserif"), Generic::SansSerif}, {QStringLiteral("sans"), Generic::SansSerif},
        {QStringLiteral("systemui"), Generic::SansSerif},  {QStringLiteral("serif"), Generic::Serif},
        {QStringLiteral("monospace"), Generic::Monospace}, {QStringLiteral("monospaced"), Generic::Monospace},
        {QStringLiteral("mono"), Generic::Monospace},      {QStringLiteral("cursive"), Generic::Cursive}};
    for (const auto& [name, kind] : names)
        if (folded == name) {
            generic = kind;
            return true;
        }
    return false;
}

bool HasWord(const QString& name, const char* word) {
    for (const QString& part : name.split(u' ', Qt::SkipEmptyParts))
        if (part.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool StartsWithAny(const QString& folded, const QStringList& prefixes) {
    for (const QString& prefix : prefixes)
        if (folded.startsWith(prefix)) return true;
    return false;
}

// A name that CSS reads as one family without quotes: a letter, then letters, digits
// and hyphens, and not one of CSS's own words (which would stand for something else).
bool PlainWord(const QString& name) {
    if (name.isEmpty() || !name.front().isLetter()) return false;
    static const QStringList reserved = {
        QStringLiteral("inherit"), QStringLiteral("initial"), QStringLiteral("unset"), QStringLiteral("default"),
        QStringLiteral("revert"),  QStringLiteral("revert-layer"), QStringLiteral("fantasy"), QStringLiteral("math"),
        QStringLiteral("emoji"),   QStringLiteral("fangsong"), QStringLiteral("ui-serif"), QStringLiteral("ui-sans-serif"),
        QStringLiteral("ui-monospace"), QStringLiteral("ui-rounded")};
    if (reserved.contains(name, Qt::CaseInsensitive)) return false;
    for (const QChar c : name)
        if (!(c.isLetter() || (c >= u'0' && c <= u'9') || c == u'-')) return false;
    return true;
}

}  // namespace

QString Keyword(Generic generic) {
    switch (generic) {
    case Generic::Serif: return QStringLiteral("serif");
    case Generic::Monospace: return QStringLiteral("monospace");
    case Generic::Cursive: return QStringLiteral("cursive");
    case Generic::SansSerif: break;
    }
    return QStringLiteral("sans-serif");
}

Generic GenericOf(const QString& name) {
    const QString cleaned = Cleaned(name);
    const QString folded = Folded(cleaned);
    Generic generic = Generic::SansSerif;
    if (GenericName(folded, generic)) return generic;
    // Fixed-pitch faces first: "DejaVu Sans Mono" is a mono face, not a sans one.
    static const QStringList monospace = {
        QStringLiteral("courier"),  QStringLiteral("andalemono"), QStringLiteral("monaco"),
        QStringLiteral("consolas"), QStringLiteral("lucidaconsole"), QStringLiteral("lucidasanstypewriter"),
        QStringLiteral("menlo"),    QStringLiteral("inconsolata"), QStringLiteral("sourcecode"),
        QStringLiteral("firacode")};
    if (HasWord(cleaned, "Mono") || HasWord(cleaned, "Monospace") || StartsWithAny(folded, monospace))
        return Generic::Monospace;
    static const QStringList cursive = {QStringLiteral("comicsans"), QStringLiteral("brushscript"),
                                        QStringLiteral("applechancery"), QStringLiteral("zapfchancery"),
                                        QStringLiteral("lucidahandwriting")};
    if (StartsWithAny(folded, cursive)) return Generic::Cursive;
    if (HasWord(cleaned, "Sans")) return Generic::SansSerif;
    static const QStringList serif = {
        QStringLiteral("times"),     QStringLiteral("georgia"),   QStringLiteral("palatino"),
        QStringLiteral("bookantiqua"), QStringLiteral("garamond"), QStringLiteral("baskerville"),
        QStringLiteral("bookman"),   QStringLiteral("cambria"),   QStringLiteral("didot"),
        QStringLiteral("bodoni"),    QStringLiteral("centuryschoolbook"), QStringLiteral("constantia"),
        QStringLiteral("hoefler"),   QStringLiteral("lucidabright"), QStringLiteral("newyork"),
        QStringLiteral("charter"),   QStringLiteral("caslon"),    QStringLiteral("minion"),
        QStringLiteral("rockwell"),  QStringLiteral("nimbusroman")};
    if (HasWord(cleaned, "Serif") || StartsWithAny(folded, serif)) return Generic::Serif;
    return Generic::SansSerif;
}

QString Value(const QString& name) {
    const QString cleaned = Cleaned(name);
    const QString folded = Folded(cleaned);
    Generic generic = Generic::SansSerif;
    if (cleaned.isEmpty() || GenericName(folded, generic)) return Keyword(generic);
    const QString family = PlainWord(cleaned) ? cleaned : u'\'' + cleaned + u'\'';
    return family + QStringLiteral(", ") + Keyword(GenericOf(cleaned));
}

}  // namespace CssFontFamily
