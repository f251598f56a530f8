#pragma once
// The common part of the preferences window's page controllers. A controller is a
// QObject that owns the behaviour of one part of the form: the handlers of its
// controls' events (slots named after the control and the event, bound by name once
// the window's tables are applied) and its state. The window keeps the controls and
// what the parts share (PreferencesForm).
//
// Each option writes its ConfigDetails key the moment its control changes and enables
// BBSave; the Open handlers show the stored values with the controls' signals blocked.
// This class declares no slots: every slot of a controller is a handler.
#include "preferences/PreferencesForm.h"
#include "preferences/WManageConfigurationTexts.h"
#include "settings/Settings.h"

#include <QObject>
#include <QStringView>

class PreferencesSection : public QObject, public WManageConfigurationTexts {
    Q_OBJECT
public:
    explicit PreferencesSection(PreferencesForm& form) : QObject(nullptr), m_form(form) {}

protected:
    const PreferencesForm::Pages& ui() const { return m_form.ui; }
    QWidget* Window() const { return m_form.Window(); }
    void Edited() { m_form.Edited(); }

    // Redraws an indicator at once (nothing when it is not on screen).
    static void Redraw(Canvas* sign);
    // The indicator face: grey frame, then the fill.
    static void PaintIndicator(QPainter& g, bool warning);
    static void Store(const char* key, const QVariant& value);
    // The text form of a stored setting.
    static QString StoredText(const char* key);
    void OpenCheckBox(CheckBox* box, const char* key, Canvas* sign);
    void ChangeCheckBox(CheckBox* box, const char* key, Canvas* sign);
    // Fills a pop-up with the rows of a numbered choice and shows the stored one, read
    // through the setting's declaration: a row the pop-up does not hold shows the
    // default, the row every other reader of the setting acts on, or none, where the
    // declaration reads it as no row (Settings::kUnknownRow), until the user picks one.
    void OpenRows(PopupMenu* popup, const QStringList& rows, const NumberSetting& setting, Canvas* sign);
    // The same for a setting known by its stored name (one of DeclaredSetting::kNumbers).
    void OpenRows(PopupMenu* popup, const QStringList& rows, const char* key, Canvas* sign);
    void ChangeRow(PopupMenu* popup, const char* key, Canvas* sign);
    void OpenText(TextField* field, const char* key, Canvas* sign);
    // Removes characters from a field in place; the caret stays where the user typed.
    static void CleanField(TextField* field, QStringView characters);
    // Removes characters from a loaded text as its change handler would, writing the
    // cleaned text back as the setting; no edit of the user's.
    static void SettleField(TextField* field, QStringView characters, const char* key);
    static void SetLabelColour(Label* label, const QColor& colour);
    // An address indicator: its face and its entry among the missing settings.
    void PaintAddress(QPainter& g, const QString& entry, const QString& text, bool emptyValid,
                      const QStringList& mustDiffer);

    PreferencesForm& m_form;
};
