#pragma once
// The dialog that asks, while a language is deleted, which other language takes over its
// subscribers and scheduled mailings. It offers every other language, the first one
// chosen, and changes no data; the caller takes the answer.
//
//   const QString answer = WReplaceLanguage::instance()->ShowMe(mainWindow, label, title).toString();
//   if (answer != u"*2") ...   // the chosen label; "*2" means cancelled
#include "dialogs/ReplaceLanguageControls.h"
#include "platform/Localized.h"

#include <QDialog>
#include <QVariant>

class WReplaceLanguage : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one.
    static WReplaceLanguage* instance();
    WReplaceLanguage();

    // The answer: empty until one of the two buttons sets it.
    QVariant UserInput;

    const ReplaceLanguageControls& ui() const { return m_ui; }

    // Offers every language of the Languages table but label (in the table's order, the
    // first chosen), shows the dialog as a sheet of parent under the title, waits until a
    // button closed it and returns UserInput. With no other language it answers "*2"
    // without showing; so it does when the languages cannot be read, after logging the
    // failure and telling the user in the error window.
    QVariant ShowMe(QWidget* parent, const QString& label, const QString& title);

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Answer(const QVariant& answer);

    QWidget* m_form;
    ControlRegistry m_controls;
    ReplaceLanguageControls m_ui;
    bool m_closed = false;
};
