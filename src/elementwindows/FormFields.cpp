#include "elementwindows/FormFields.h"

namespace {
const QChar kRecordEnd(11);
}

FormField FormField::FromRecord(const QString& record) {
    const QStringList lines = record.split(u'\n');
    FormField field;
    field.label = lines.value(0);
    field.name = lines.value(1);
    field.type = lines.value(2);
    field.value = lines.value(3);
    const QString size = lines.value(4);
    field.width = size.section(u',', 0, 0);
    field.height = size.contains(u',') ? size.section(u',', 1) : QString();
    return field;
}

QString FormField::Record() const {
    return QStringList{label, name, type, value, width + QLatin1Char(',') + height}.join(u'\n');
}

QString FormField::NewRecord() { return FormField{}.Record(); }

namespace FormFields {

const QStringList& TypeWords() {
    static const QStringList words = {"textfield", "textarea", "dropdown", "multiselectlist",
                                      "checkbox",  "radiobutton", "upload", "hidden"};
    return words;
}

bool NeedsValue(const QString& type) {
    static const QStringList needing = {"dropdown", "multiselectlist", "checkbox", "radiobutton", "hidden"};
    return needing.contains(type);
}

QStringList Records(const QString& formElements) {
    QStringList pieces = formElements.split(kRecordEnd);
    pieces.removeLast();  // what follows the last record end
    return pieces;
}

QString Join(const QStringList& records) {
    QString text;
    for (const QString& record : records) text += record + kRecordEnd;
    return text;
}

QString WithoutControls(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) clean += c;
    return clean;
}

}  // namespace FormFields
