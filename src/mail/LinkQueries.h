#pragma once
// Whether a place in a message body lies in the query of a link's address: after the "?"
// of an href, src or action value in HTML, or of a web or mailto address written out in a
// plain text. A value put there is percent-encoded, so that a blank, "&", "#" or a quote in
// it stays part of its parameter; a value that begins the address (a confirmation link, a
// field that holds a web address) stays as it is.
#include <QString>
#include <QStringView>

namespace LinkQueries {
// The text so far ends inside an attribute value of a link's address that holds a "?".
bool EndsInHtmlLinkQuery(QStringView html);

// The same question for a text that its writer builds from its end (the text a
// substitution writes), asked again and again: the writer tells of every "<" it writes
// and of markup it adds, and a question reads only the tag the text ends in, so that its
// cost does not grow with the text before that tag.
class HtmlLinkQueryScan {
public:
    // A "<" was written at `at`, followed in the text by `next` (a letter begins a tag).
    void LessThan(qsizetype at, QChar next);
    // The text from `from` on may hold markup of its own (a value that is HTML): read it.
    void Read(QStringView html, qsizetype from);
    // The text, as written so far (less a blank taken back at its end), ends inside an
    // attribute value of a link's address that holds a "?".
    bool EndsInQuery(QStringView html);

private:
    qsizetype m_tagStart = -1;  // the "<" of the last tag begun, -1 when it has ended
    qsizetype m_checked = 0;    // no ">" ends that tag before this place
};

// The text so far ends in a written-out address ("https://…", "mailto:…") that holds a
// "?"; the address runs back to the last character that no address holds (a blank, a
// quote, an angle bracket, "|" ...).
bool EndsInTextLinkQuery(QStringView text);
// Where in a query a value stands: after a "=" it is one parameter's value; right after
// the "?" or a "&" it stands where parameters go, and its own "=" and "&" are kept.
enum class QueryPlace { ParameterValue, Parameters };
// The place of a value written at the end of `text` (which ends in a query); in HTML a
// "&amp;" counts as the "&" it stands for.
QueryPlace PlaceAtEnd(QStringView text, bool html);
// The value as it goes into a query: every character but A-Z, a-z, 0-9, "-", ".", "_",
// "~", a valid %XX escape and (where parameters go) "=" and "&" as %XX of its UTF-8
// bytes. A value already written for a query thus reaches it as it stands.
QString PercentEncoded(const QString& value, QueryPlace place = QueryPlace::ParameterValue);
}  // namespace LinkQueries
