#pragma once
// The form rows both conditional statement assistants' tests fill in, and the
// recipients their blocks are evaluated for.
#include "mail/Placeholders.h"
#include "widgets/Controls.h"

#include <QColor>
#include <QMetaType>

namespace {
// A row of the form: the operator and connector are row numbers (-1: none chosen).
struct FormRow {
    QString tag1;
    int op1 = -1;
    QString value1;
    int connector = 0;
    QString tag2;
    int op2 = -1;
    QString value2;
    QString statement1;
    QString statement2;
};
}  // namespace
Q_DECLARE_METATYPE(FormRow)

namespace {
enum { Contains, NotContains, Equal, NotEqual, Greater, Less, IsEmpty, IsNotEmpty, Regex };
enum { None, And, Or, Xor };

void Choose(PopupMenu* popup, const QString& text) { popup->setCurrentIndex(text.isEmpty() ? -1 : popup->findText(text)); }

// Fills the form as a user would, in the order of the form.
template <class Assistant>
void Fill(Assistant* w, const FormRow& f) {
    const auto& ui = w->ui();
    Choose(ui.PMCommandTag1, f.tag1);
    ui.PMOperator1->setCurrentIndex(f.op1);
    if (ui.TFConditionValue1->isEnabled()) ui.TFConditionValue1->setText(f.value1);
    ui.PMLogicalConnector->setCurrentIndex(f.connector);
    if (ui.PMCommandTag2->isEnabled()) Choose(ui.PMCommandTag2, f.tag2);
    if (ui.PMOperator2->isEnabled()) ui.PMOperator2->setCurrentIndex(f.op2);
    if (ui.TFConditionValue2->isEnabled()) ui.TFConditionValue2->setText(f.value2);
    ui.TAStatement1->setPlainText(f.statement1);
    ui.TAStatement2->setPlainText(f.statement2);
}

PlaceholderValues Recipient(const QString& first, const QString& last, const QString& language, const QString& field1) {
    PlaceholderValues values;
    for (const QString& token : GetDataPlaceholders()) values.Set(token, QString());
    values.Set(QStringLiteral("<.FirstName>"), first);
    values.Set(QStringLiteral("<.LastName>"), last);
    values.Set(QStringLiteral("<.Language>"), language);
    values.Set(QStringLiteral("<.CustomField1>"), field1);
    return values;
}

const QColor kGrey(96, 96, 96), kBlue(22, 62, 255), kRed(255, 0, 0);
}  // namespace
