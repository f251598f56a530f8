#include "contenttools/FormatBarMenus.h"

#include "contenttools/HtmlSnippets.h"
#include "values/ValueForms.h"

#include <QSet>

namespace FormatBarMenus {
namespace {
struct TagRow {
    const char* caption;
    QStringList lines;
};

const QList<TagRow>& Rows() {
    static const QList<TagRow> rows = {
        {"<br>", {QStringLiteral("<br>")}},
        {"<img>", {QStringLiteral("<img src = \"...\" height=... width=... border=... alt=\"...\">")}},
        {"<a>", {QStringLiteral("<a href = \"...\">...</a>")}},
        {"<div>", {QStringLiteral("<div style = \"...\">...</div>")}},
        {"<table>",
         {QStringLiteral("<table>"), QStringLiteral("<tr>"), QStringLiteral("<th>...</th>"), QStringLiteral("</tr>"),
          QStringLiteral("<tr>"), QStringLiteral("<td>...</td>"), QStringLiteral("</tr>"), QStringLiteral("</table>")}},
        {"<span>", {QStringLiteral("<span style=\"...\">...</span>")}},
        {"<p>", {QStringLiteral("<p style=\"...\">...</p>")}},
        {"<ul>", {QStringLiteral("<ul>"), QStringLiteral("<li>...</li>"), QStringLiteral("</ul>")}},
        {"<ol>", {QStringLiteral("<ol>"), QStringLiteral("<li>...</li>"), QStringLiteral("</ol>")}},
        {"<h1>", {QStringLiteral("<h1>...</h1>")}},
        {"<h2>", {QStringLiteral("<h2>...</h2>")}},
        {"<h3>", {QStringLiteral("<h3>...</h3>")}},
        {"<hr>", {QStringLiteral("<hr>")}},
    };
    return rows;
}

}  // namespace

QStringList TagEntries() {
    QStringList entries;
    for (const TagRow& row : Rows()) entries << QString::fromLatin1(row.caption);
    return entries;
}

QString TagSnippet(int index) {
    if (index < 0 || index >= Rows().size()) return QString();
    QString text;
    for (const QString& line : Rows().at(index).lines) text += line + ValueForms::LineEnd();
    return text;
}

const QStringList& WebSafeFamilies() {
    static const QStringList names = {
        QStringLiteral("Arial"),         QStringLiteral("Helvetica"),           QStringLiteral("Helvetica Neue"),
        QStringLiteral("Georgia"),       QStringLiteral("Times"),               QStringLiteral("Times New Roman"),
        QStringLiteral("Trebuchet MS"),  QStringLiteral("Verdana"),             QStringLiteral("Geneva"),
        QStringLiteral("Gill Sans"),     QStringLiteral("Impact"),              QStringLiteral("Lucida Grande"),
        QStringLiteral("Lucida Sans Unicode"), QStringLiteral("Palatino"),      QStringLiteral("Tahoma"),
        QStringLiteral("Comic Sans MS"), QStringLiteral("Andale Mono"),         QStringLiteral("Monaco"),
        QStringLiteral("Courier"),       QStringLiteral("Courier New"),         QStringLiteral("Symbol")};
    return names;
}

QStringList FontEntries(const QStringList& installedFamilies) {
    QStringList kept;
    QSet<QString> seen;
    for (const QString& family : installedFamilies) {
        if (!WebSafeFamilies().contains(family, Qt::CaseInsensitive) || seen.contains(family)) continue;
        seen.insert(family);
        kept << family;
    }
    kept.sort(Qt::CaseInsensitive);
    return kept;
}

QString FontSpan(const QString& family) {
    return QStringLiteral("<span style=\"font-family:") + family + QStringLiteral("; font-size:12px; \">...</span>") +
           ValueForms::LineEnd();
}
}  // namespace FormatBarMenus
