#pragma once
// The sign-in window: asks for the system password at start-up and tries each
// submitted password on the Security connection. It closes when a password opens the
// file or when the user quits; ShowMe returns the password, or "" after a quit. Nothing
// is logged, counted or kept between runs.
#include "platform/Localized.h"
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"

#include <QDialog>
#include <QTimer>

class WGetPassword : public QDialog {
    Q_OBJECT
public:
    // The open sign-in window, or a new one.
    static WGetPassword* instance();
    WGetPassword();
    ~WGetPassword() override;

    // The password that connected Security.db; empty after a failed attempt or a quit.
    QString MyDatabaseKey;

    Label* LHeadline() const { return m_headline; }
    BevelButton* BBAction1() const { return m_action1; }
    BevelButton* BBAction2() const { return m_action2; }
    TextField* TFPassword() const { return m_password; }
    Label* LPassword() const { return m_passwordLabel; }
    Label* LNote() const { return m_note; }
    Label* LStatus() const { return m_status; }
    QTimer* TimerSetWindowForeground() { return &m_foreground; }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_line; }

    void BBAction1_Action();
    void BBAction2_Action();
    void TFPassword_TextChange();
    // True when the key was handled (the field does not receive it).
    bool TFPassword_KeyDown(QKeyEvent* event);
    void TimerSetWindowForeground_Action();
    void Event_Open();

    // Shows the window modally and returns once it has closed: the password that opened
    // the file, or "" when the user quit. The window is discarded afterwards.
    QString ShowMe();
    // One sign-in attempt with the field's current text.
    void DatabaseConnect();

    ONDR_SAY_MEMBER(WGetPassword, SayHeadline, "Sign in with your password...")
    ONDR_SAY_MEMBER(WGetPassword, SayLPassword, "Password")
    ONDR_SAY_MEMBER(WGetPassword, SayLNote, "Password is case-sensitive.")
    ONDR_SAY_MEMBER(WGetPassword, SayBBAction1, "Sign in...")
    ONDR_SAY_MEMBER(WGetPassword, SayStatusWrongPassword,
                    "Unfortunately, the password does not match. Please try again.")

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape closes nothing: only the two buttons lead out

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void CloseWindow();

    Label* m_headline = nullptr;
    BevelButton* m_action1 = nullptr;
    BevelButton* m_action2 = nullptr;
    TextField* m_password = nullptr;
    Label* m_passwordLabel = nullptr;
    Label* m_note = nullptr;
    Label* m_status = nullptr;
    MyStaticBasisTools::MyLine* m_line = nullptr;
    QTimer m_foreground;
    bool m_closing = false;
    bool m_opened = false;
};
