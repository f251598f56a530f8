/*
 * Carries the steps that the page controllers' handlers share between a control, its setting and
 * its indicator. The Open helpers go from the setting to the control and redraw the indicator. The
 * Change helpers report the edit, store the value and redraw last, because painting an indicator
 * may read the stored settings. Reporting before storing works because the form's comparison is
 * queued and runs after the handler.
 */
#include "preferences/PreferencesSection.h"

#include "preferencerules/AddressRules.h"
#include "preferencerules/OptionValues.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {
const QColor kFrame(0xA0, 0xA0, 0xA0);
const QColor kNormalFill(0xB2, 0xF3, 0xE2);
const QColor kWarningFill(0xFF, 0x70, 0x70);
}  // namespace

void PreferencesSection::Redraw(Canvas* sign) {
    // Unlike update, repaint paints before it returns, so a paint handler that also records a
    // missing setting has done so by then. An indicator on a hidden page is not painted, and its
    // recorded entry stays as it was.
    if (sign && sign->isVisible()) sign->repaint();
}

void PreferencesSection::PaintIndicator(QPainter& g, bool warning) {
    // The frame's right column and bottom row are covered by the fill: the face is a
    // grey top row and left column, the rest filled.
    g.fillRect(QRect(0, 0, 40, 20), kFrame);
    g.fillRect(QRect(1, 1, 39, 19), warning ? kWarningFill : kNormalFill);
}

void PreferencesSection::Store(const char* key, const QVariant& value) { Settings::Set(QString::fromLatin1(key), value); }

QString PreferencesSection::StoredText(const char* key) { return Settings::Text(QString::fromLatin1(key)); }

void PreferencesSection::OpenCheckBox(CheckBox* box, const char* key, Canvas* sign) {
    box->setChecked(Settings::Flag(QString::fromLatin1(key)));
    Redraw(sign);
}

void PreferencesSection::ChangeCheckBox(CheckBox* box, const char* key, Canvas* sign) {
    Edited();
    Store(key, box->isChecked());
    Redraw(sign);
}

void PreferencesSection::OpenRows(PopupMenu* popup, const QStringList& rows, const NumberSetting& setting,
                                  Canvas* sign) {
    // The row number itself is the stored value, so the declared range must fit the list exactly:
    // four rows need 0 to 3.
    Q_ASSERT(setting.min == 0 && setting.max == rows.size() - 1);
    popup->clear();
    popup->addItems(rows);
    popup->setCurrentIndex(int(Settings::Number(setting)));
    Redraw(sign);
}

void PreferencesSection::OpenRows(PopupMenu* popup, const QStringList& rows, const char* key, Canvas* sign) {
    const NumberSetting* setting = DeclaredSetting::Find(QString::fromLatin1(key));
    Q_ASSERT(setting);
    if (setting) {
        OpenRows(popup, rows, *setting, sign);
        return;
    }
    // Not reached: every numbered choice is declared. Without a declaration no row is known.
    popup->clear();
    popup->addItems(rows);
    Redraw(sign);
}

void PreferencesSection::ChangeRow(PopupMenu* popup, const char* key, Canvas* sign) {
    Edited();
    // A pop-up without a selection has index -1, which is no row; the setting then keeps its
    // value.
    if (popup->currentIndex() >= 0) Store(key, popup->currentIndex());
    Redraw(sign);
}

void PreferencesSection::OpenText(TextField* field, const char* key, Canvas* sign) {
    field->setText(StoredText(key));
    Redraw(sign);
}

void PreferencesSection::CleanField(TextField* field, QStringView characters) {
    const OptionValues::Cleaned cleaned =
        OptionValues::RemoveCharacters(field->text(), field->cursorPosition(), characters);
    // Leaving an unchanged text alone keeps the caret and the selection as they are.
    if (cleaned.text == field->text()) return;
    {
        // Writing back is part of this change, not a new one.
        const QSignalBlocker quiet(field);
        field->setText(cleaned.text);
    }
    // Setting a line edit's text moves the caret to the end, so its position is put back
    // afterwards.
    field->setCursorPosition(cleaned.caret);
}

void PreferencesSection::SettleField(TextField* field, QStringView characters, const char* key) {
    const QString text = field->text();
    // The caret passed here is a mere placeholder, as only the cleaned text is used.
    const QString clean = OptionValues::RemoveCharacters(text, 0, characters).text;
    if (clean == text) return;
    // With the signals blocked the change handler does not run and no edit is reported, so the
    // cleaned text has to be stored here.
    const QSignalBlocker quiet(field);
    field->setText(clean);
    Store(key, clean);
}

void PreferencesSection::SetLabelColour(Label* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    label->setPalette(palette);
}

void PreferencesSection::PaintAddress(QPainter& g, const QString& entry, const QString& text, bool emptyValid,
                                      const QStringList& mustDiffer) {
    const bool invalid = AddressRules::Invalid(text, emptyValid, mustDiffer);
    PaintIndicator(g, invalid);
    // The verdict is entered when the address is valid too, so correcting it replaces the earlier
    // mark.
    m_form.missing.insert(entry, invalid);
}
