#pragma once
// The small dialog through which the preferences window adds one entry to its list of
// declined mail domains: a domain or a part of one, taken exactly as typed. It stores
// nothing; the caller takes the answer.
//
//   const QVariant answer = WConfigAddDomain::instance()->ShowMe(preferencesWindow);
//   if (answer.toString() != u"*2") ...   // the text as typed; "*2" means cancelled
#include "dialogs/ConfigAddDomainControls.h"
#include "platform/Localized.h"

#include <QDialog>
#include <QVariant>

class WConfigAddDomain : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or a new, empty one.
    static WConfigAddDomain* instance();
    WConfigAddDomain();

    ONDR_SAY_MEMBER(WConfigAddDomain, SayTitle, "My Preferences")

    // The answer: empty until one of the two buttons sets it.
    QVariant UserInput;

    const ConfigAddDomainControls& ui() const { return m_ui; }

    // Shows the dialog as a sheet of parent (modal within it; for the whole application
    // without one), waits until a button has closed it and returns UserInput.
    QVariant ShowMe(QWidget* parent);

    void Event_Open();

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);
    void TFListEntry_TextChange(TextField* control);

protected:
    // Return adds the entry when it can; Escape cancels.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Answer(const QVariant& answer);

    QWidget* m_form;
    ControlRegistry m_controls;
    ConfigAddDomainControls m_ui;
    bool m_closed = false;
};
