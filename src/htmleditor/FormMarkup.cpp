// Markup and transcript piece of the form element.
#include "htmleditor/CssFontFamily.h"
#include "htmleditor/ElementSteps.h"
#include "htmleditor/HtmlEscaping.h"
#include "htmleditor/PageGeneration.h"
#include "htmleditor/PageGenerationTexts.h"
#include "htmleditor/PageKeys.h"

#include <QStringList>

namespace PageGeneration {

namespace {

const QChar kRecordEnd = QChar(11);

struct Field {
    QString label, name, type, value, width, height;
};

QString WithoutControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) out += c;
    return out;
}

bool IsKnownType(const QString& type) {
    static const QStringList types = {QStringLiteral("textfield"),  QStringLiteral("textarea"),
                                      QStringLiteral("dropdown"),   QStringLiteral("multiselectlist"),
                                      QStringLiteral("checkbox"),   QStringLiteral("radiobutton"),
                                      QStringLiteral("upload"),     QStringLiteral("hidden")};
    return types.contains(type);
}

// The fields in stored order: records end with the character 11 (what follows the last
// one is dropped); a record's lines are label, name, type, value and size, and missing
// lines read as empty. A field of an unknown type is left out.
QList<Field> ParseFields(const QString& formElements) {
    QList<Field> fields;
    QStringList records = formElements.split(kRecordEnd);
    records.removeLast();
    for (const QString& record : records) {
        QStringList lines = record.split(u'\n');
        while (lines.size() < 5) lines << QString();
        Field field;
        field.label = WithoutControls(lines[0]);
        field.name = WithoutControls(lines[1]);
        field.type = WithoutControls(lines[2]).toLower();
        field.value = WithoutControls(lines[3]);
        const QStringList size = WithoutControls(lines[4]).split(u',');
        field.width = size.value(0);
        field.height = size.value(1);
        if (!IsKnownType(field.type)) continue;
        fields << field;
    }
    return fields;
}

QStringList OptionsOf(const QString& value) {
    return value.isEmpty() ? QStringList() : value.split(u',');
}

// A size in characters, columns or rows: a plain number as written; "Auto" and every
// other value give the automatic size.
QString SizeValue(const QString& value, const QString& automatic) {
    return PageEscaping::IsPlainNumber(value) ? value : automatic;
}

// A size attribute (" size=\"30\"") for a plain number; nothing for "Auto" and every
// other value: an empty attribute is no valid HTML, and without one the browser picks
// the same automatic size.
QString SizeAttribute(const char* attribute, const QString& value) {
    if (!PageEscaping::IsPlainNumber(value)) return QString();
    return u' ' + QLatin1String(attribute) + QLatin1String("=\"") + value + u'"';
}

QString Options(const QStringList& options) {
    QString out;
    for (const QString& option : options)
        out += QLatin1String("<option value=\"") + PageEscaping::Attribute(option) + QLatin1String("\">") +
               PageEscaping::Text(option) + QLatin1String("</option>");
    return out;
}

QString Cell(const Field& f) {
    const QString name = PageEscaping::Attribute(f.name);
    const QString value = PageEscaping::Attribute(f.value);
    if (f.type == u"textfield")
        return QLatin1String("<td><input type=\"text\" name=\"") + name + QLatin1String("\" value=\"") + value +
               u'"' + SizeAttribute("size", f.width) + QLatin1String("></td>");
    if (f.type == u"textarea")
        return QLatin1String("<td><textarea name=\"") + name + u'"' + SizeAttribute("cols", f.width) +
               SizeAttribute("rows", f.height) + u'>' + PageEscaping::Text(f.value) +
               QLatin1String("</textarea></td>");
    if (f.type == u"checkbox")
        return QLatin1String("<td><input type=\"checkbox\" name=\"") + name + QLatin1String("\" value=\"") + value +
               QLatin1String("\"></td>");
    if (f.type == u"radiobutton")
        return QLatin1String("<td><input type=\"radio\" name=\"") + name + QLatin1String("\" value=\"") + value +
               QLatin1String("\"></td>");
    if (f.type == u"dropdown")
        return QLatin1String("<td><select name=\"") + name + QLatin1String("\">") + Options(OptionsOf(f.value)) +
               QLatin1String("</select></td>");
    if (f.type == u"multiselectlist") {
        const QStringList options = OptionsOf(f.value);
        return QLatin1String("<td><select multiple name=\"") + name + QLatin1String("\" size=\"") +
               SizeValue(f.height, QString::number(options.size())) + QLatin1String("\">") + Options(options) +
               QLatin1String("</select></td>");
    }
    if (f.type == u"upload")
        return QLatin1String("<td><input type=\"file\" name=\"") + name + QLatin1String("\"></td>");
    return QLatin1String("<td><input type=\"hidden\" name=\"") + name + QLatin1String("\" value=\"") + value +
           QLatin1String("\"></td>");
}

// Short captions get four blanks on each side, so that their buttons are not tiny.
QString Caption(const QString& own, const QString& fallback) {
    const QString caption = own.isEmpty() ? fallback : own;
    return caption.size() < 10 ? QLatin1String("    ") + caption + QLatin1String("    ") : caption;
}

}  // namespace

void AppendForm(const Values& e, PageOutput& out) {
    const QString alignment = AlignmentWord(e.Text(PageKey::ElementTextAlignment));
    const QString action = e.Text(PageKey::FormAction);
    const QString method = e.Text(PageKey::FormSubmissionMethod);
    const QString colour = ConvertColourToHTML(e.Text(PageKey::ElementTextColour), QStringLiteral("0,0,0"));
    const QString font = CssFontFamily::Value(e.Text(PageKey::ElementTextFontType));
    const QString fontSize = PageEscaping::Number(e.Text(PageKey::ElementTextFontSize), QStringLiteral("12"));
    const QList<Field> fields = ParseFields(e.Text(PageKey::FormElements));
    const QString submit =
        Caption(e.Text(PageKey::FormSubmitButtonCaption), PageGenerationTexts::SayDefaultButtonSubmit());
    const QString reset =
        Caption(e.Text(PageKey::FormResetButtonCaption), PageGenerationTexts::SayDefaultButtonReset());
    const QString transcript = e.Text(PageKey::FormTextTranscript);

    bool upload = false;
    for (const Field& field : fields) upload = upload || field.type == u"upload";

    out.page += alignment.isEmpty() ? QStringLiteral("<div>\n") : QStringLiteral("<div align=\"%1\">\n").arg(alignment);
    out.page += QLatin1String("<form action=\"") + PageEscaping::Address(action) + QLatin1String("\" method=\"") +
                PageEscaping::Attribute(method) + QLatin1String("\" enctype=\"") +
                (upload ? QLatin1String("multipart/form-data") : QLatin1String("application/x-www-form-urlencoded")) +
                QLatin1String("\" accept-charset=\"UTF-8\">\n");
    out.page += QLatin1String("<table style=\"color:") + colour + QLatin1String("; font-family:") + font +
                QLatin1String("; font-size:") + fontSize + QLatin1String("px; \">\n");
    for (const Field& field : fields) {
        out.page += QLatin1String("<tr>\n<td style=\"padding-right:5px; \">") + PageEscaping::Text(field.label) +
                    QLatin1String("</td>\n") + Cell(field) + QLatin1String("\n</tr>\n");
    }
    out.page += QLatin1String("<tr style=\"padding-top:5px; padding-bottom:5px; \">\n");
    out.page += QLatin1String("<td colspan=2 style=\"text-align:center; padding-top:14px\"><input type=\"submit\" "
                              "value=\"") +
                PageEscaping::Attribute(submit) + QLatin1String("\" style=\"margin-right:20px\"><input type=\"reset\" "
                                                                "value=\"") +
                PageEscaping::Attribute(reset) + QLatin1String("\"></td>\n");
    out.page += QLatin1String("</tr>\n</table>\n</form>\n</div>\n");
    if (!transcript.isEmpty()) out.transcript += transcript + QLatin1String("\n\n");
}

}  // namespace PageGeneration
