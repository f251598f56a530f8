#pragma once
// The source-code assistant: the administrator picks a task, a public mailing list, a
// target format and a language, and gets the text (command links, snippets, web
// forms) through which subscribers reach self-service by command mail, to copy into
// the organisation's web site or a mailing. Not modal; one window at a time. The
// generator itself is headless (selfservice/SourceCodeGenerator); this window holds
// the choices, the output and the status line.
#include "dialogs/SourceCodeGeneratorControls.h"
#include "windowing/ControlTable.h"
#include "selfservice/SourceCodeTexts.h"

#include <QWidget>

class MyTextArea;

class WSourceCodeGenerator : public QWidget {
    Q_OBJECT
public:
    // The open assistant, or a new one with its pop-ups filled.
    static WSourceCodeGenerator* instance();
    // Whether an assistant is open (without making one).
    static bool IsOpen();

    // Chooses the list whose row text equals label (no change when none does), then
    // shows the window in front, not modally.
    void ShowMe(const QString& label);
    // Shows the window in front without changing a choice.
    void ShowWindow();

    // Brings the generate button and the status line in line with the choices.
    void ValidateUserInput();
    // The resize rule: the widths and left edges of the list, format and language
    // labels and pop-ups follow the window's width.
    void Event_Resized();

    const SourceCodeGeneratorControls& ui() const { return m_ui; }

public Q_SLOTS:
    void PMCommandTask_Open(PopupMenu* control);
    void PMFormat_Open(PopupMenu* control);
    void PMMailingList_Open(PopupMenu* control);
    void PMLanguage_Open(PopupMenu* control);
    void PMCommandTask_Change(PopupMenu* control);
    void PMMailingList_Change(PopupMenu* control);
    void PMFormat_Change(PopupMenu* control);
    void PMLanguage_Change(PopupMenu* control);
    void BBGenerateCode_Action(BevelButton* control);
    void BBCopyToClipboard_Action(BevelButton* control);
    void BBClose_Action(BevelButton* control);
    void TASourceCode_TextChange(MyTextArea* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WSourceCodeGenerator();

    QWidget* m_form;
    ControlRegistry m_controls;
    SourceCodeGeneratorControls m_ui;
};
