/*
 * Edits one profile's subscription text without any database access: the text comes in as a value,
 * the new text goes back, and the changed flag tells ListSubscriptionRun whether the profile needs
 * writing. The single-entry edits split the text into segments that are offsets into it, look for
 * an entry in the wanted states, and rebuild the string around that one segment. Finding a list is
 * looser than finding an entry: a label and comma are enough to count as held, while a replacement
 * or removal needs the whole form. Relabeled goes its own way, walking the text once and rewriting
 * it as it goes.
 */
#include "records/ListSubscriptionEdits.h"

#include "values/ValueForms.h"

#include <QList>
#include <QStringList>

namespace ListSubscriptionEdits {
namespace {
const QChar kBar = u'|';

struct Segment {
    qsizetype start = 0;
    qsizetype length = 0;
    bool closed = false;  // followed by "|"
};

// Offsets refer to the text passed in, so they hold only until it is edited. "a||b" gives "a" and
// an empty segment, both closed, then "b" unclosed; an empty text, or the end after a final bar,
// gives no segment.
QList<Segment> Segments(const QString& text) {
    QList<Segment> segments;
    qsizetype start = 0;
    while (start <= text.size()) {
        const qsizetype bar = text.indexOf(kBar, start);
        if (bar < 0) {
            if (start < text.size()) segments.append({start, text.size() - start, false});
            break;
        }
        segments.append({start, bar - start, true});
        start = bar + 1;
    }
    return segments;
}

// ASCII digits only; QChar::isDigit would also accept digits of other scripts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "yyyy-MM-dd HH:mm:ss" in its form (digits and separators), as the entries store it.
bool IsDateTimeForm(QStringView text) {
    // The size check leaves out the terminating zero, so 19 characters are needed. Only the form
    // counts: "9999-99-99 99:99:99" passes.
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != qsizetype(sizeof(pattern) - 1)) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pattern[i] == 'd' ? !IsDigit(text[i]) : text[i] != QLatin1Char(pattern[i])) return false;
    }
    return true;
}

// The strict size comparison keeps the index of the comma within the segment. An empty label
// matches nothing, otherwise a segment such as ",OK" would count as its entry.
bool StartsWithLabel(QStringView segment, const QString& label) {
    return !label.isEmpty() && segment.size() > label.size() && segment.startsWith(label) &&
           segment[label.size()] == u',';
}

// Whether the segment is a well-formed entry of label in one of the states.
bool IsEntry(const QString& text, const Segment& s, const QString& label, const QStringList& states) {
    // An unclosed last segment is no entry; the removals rely on this when they cut one character
    // beyond the segment.
    if (!s.closed) return false;
    const QStringView segment = QStringView(text).mid(s.start, s.length);
    if (!StartsWithLabel(segment, label)) return false;
    const QStringView rest = segment.mid(label.size() + 1);
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0) return false;
    const QStringView state = rest.left(comma);
    bool known = false;
    for (const QString& wanted : states) known = known || state == wanted;
    // All that follows the state must be the date, so an entry with a further field fails on its
    // length.
    return known && IsDateTimeForm(rest.mid(comma + 1));
}

// The first well-formed entry of label in one of the states, or -1.
qsizetype FindEntry(const QString& text, const QList<Segment>& segments, const QString& label,
                    const QStringList& states) {
    for (qsizetype i = 0; i < segments.size(); ++i)
        if (IsEntry(text, segments[i], label, states)) return i;
    return -1;
}

// The counterpart of IsEntry: now must already have the date form, or later passes will not find
// the entry written here.
QString Entry(const QString& label, const QString& now) { return label + QStringLiteral(",OK,") + now; }

// The closing bar lies outside the segment's length and so stays in place; content must not bring
// its own.
QString ReplaceSegment(const QString& text, const Segment& s, const QString& content) {
    return text.left(s.start) + content + text.mid(s.start + s.length);
}

// "A" becomes "A|entry|", while "A|" and an empty text get no extra bar in front. The result ends
// with a bar, so the new entry is closed and can be found again.
QString Append(const QString& text, const QString& entry) {
    const bool separated = text.isEmpty() || text.endsWith(kBar);
    return text + (separated ? QString() : QString(kBar)) + entry + kBar;
}

const QStringList& Pending() {
    static const QStringList states{QStringLiteral("OPTIN"), QStringLiteral("OPTOUT")};
    return states;
}
const QStringList& Confirmed() {
    static const QStringList states{QStringLiteral("OK")};
    return states;
}
// Any of these three: an entry with another state word is not found, and Removed leaves it.
const QStringList& AnyState() {
    static const QStringList states{QStringLiteral("OK"), QStringLiteral("OPTIN"), QStringLiteral("OPTOUT")};
    return states;
}
}  // namespace

bool HoldsList(const QString& text, const QString& label) {
    for (const Segment& s : Segments(text))
        if (StartsWithLabel(QStringView(text).mid(s.start, s.length), label)) return true;
    return false;
}

bool HoldsConfirmed(const QString& text, const QString& label) {
    return FindEntry(text, Segments(text), label, Confirmed()) >= 0;
}

QString MergedIntoTarget(const QString& text, const QString& source, const QString& target, const QString& now,
                         bool& changed) {
    changed = false;
    // A target entry in whatever state or form stops the merge here, and the source's entry then
    // stays as it is.
    if (source == target || HoldsList(text, target)) return text;
    const QList<Segment> segments = Segments(text);
    const qsizetype found = FindEntry(text, segments, source, Confirmed());
    if (found < 0) return text;
    changed = true;
    return ReplaceSegment(text, segments[found], Entry(target, now));
}

QString PendingRemoved(const QString& text, const QString& label, bool& changed) {
    const QList<Segment> segments = Segments(text);
    const qsizetype found = FindEntry(text, segments, label, Pending());
    changed = found >= 0;
    if (!changed) return text;
    const Segment& s = segments[found];
    // The bar goes with its entry: taking B out of "A|B|C|" leaves "A|C|".
    return text.left(s.start) + text.mid(s.start + s.length + 1);
}

QString Duplicated(const QString& text, const QString& source, const QString& newLabel, const QString& now,
                   bool& changed) {
    // The two tests differ on purpose in strictness: a malformed entry of newLabel already
    // prevents a second one, but only a well-formed OK entry of source earns the copy. An empty
    // newLabel is not caught here; the run's Begin refuses such a task.
    changed = !HoldsList(text, newLabel) && HoldsConfirmed(text, source);
    return changed ? Append(text, Entry(newLabel, now)) : text;
}

QString PendingConfirmed(const QString& text, const QString& label, const QString& now, bool& changed) {
    const QList<Segment> segments = Segments(text);
    const qsizetype found = FindEntry(text, segments, label, Pending());
    changed = found >= 0;
    return changed ? ReplaceSegment(text, segments[found], Entry(label, now)) : text;
}

QString Appended(const QString& text, const QString& label, const QString& now, bool& changed) {
    // HoldsList is false for an empty label, so without the first test each call would add an
    // entry with no label.
    changed = !label.isEmpty() && !HoldsList(text, label);
    return changed ? Append(text, Entry(label, now)) : text;
}

QString Removed(const QString& text, const QString& label, bool& changed) {
    const QList<Segment> segments = Segments(text);
    const qsizetype found = FindEntry(text, segments, label, AnyState());
    changed = found >= 0;
    if (!changed) return text;
    const Segment& s = segments[found];
    return text.left(s.start) + text.mid(s.start + s.length + 1);
}

QString Relabeled(const QString& text, const QString& label, const QString& newLabel, bool& changed) {
    changed = false;
    // Every profile of a large list goes through here in a rename: the text is looked at in
    // place, and only the list's own entries are taken apart. An entry is the list's when
    // its segment begins with the label and a comma and holds a second comma (a label holds
    // neither a comma nor a bar).
    if (label.isEmpty() || label.contains(u',') || label.contains(kBar)) return text;
    const QString head = label + u',';
    // The list's entry can begin only at the start of the text or right after a bar, so most of
    // the work is skipped without splitting anything.
    if (!text.startsWith(head) && !text.contains(kBar + head)) return text;
    QString after;
    after.reserve(text.size() + newLabel.size() + 8);
    bool listed = false;
    const QStringView all(text);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype bar = all.indexOf(kBar, start);
        // A last segment without a bar runs to the end of the text; start then passes the size and
        // the loop ends.
        if (bar < 0) bar = all.size();
        const QStringView segment = all.mid(start, bar - start);
        start = bar + 1;
        // Empty segments are not carried over, and each one kept gets a closing bar: once the list
        // is found, "A||News,OK,d" comes out with single bars and a final one.
        if (segment.isEmpty()) continue;
        const qsizetype second = segment.startsWith(head) ? segment.indexOf(u',', head.size()) : -1;
        if (second < 0) {
            after += segment;
            after += kBar;
            continue;
        }
        // Set before the opt-in is skipped, so that a text holding nothing but that entry comes
        // back empty and changed.
        listed = true;
        // A pending entry goes; a confirmed or pending opt-out one takes the new label as a member.
        if (segment.mid(head.size(), second - head.size()) == QLatin1String(ValueForms::kStateOptIn)) continue;
        after += newLabel;
        after += u',';
        after += QLatin1String(ValueForms::kStateOk);
        after += u',';
        // The rest is copied unchecked, so an entry whose date lacks the stored form is relabelled
        // too, unlike in the edits that go through IsEntry.
        after += segment.mid(second + 1);
        after += kBar;
    }
    // A match on the head alone, such as "News,OK" without a second comma, ends here: the original
    // text is returned, not the copy with its bars tidied.
    if (!listed) return text;
    // With newLabel equal to label, a text of closed OK entries is rebuilt identically and counts
    // as unchanged.
    changed = after != text;
    return after;
}

}  // namespace ListSubscriptionEdits
