#pragma once
// The sign-in window: asks for the system password at start-up and tries each
// submitted password on the Security connection. It closes when a password opens the
// file or when the user quits; ShowMe returns the password, or "" after a quit. Nothing
// is logged, counted or kept between runs.
#include "password/GetPasswordControls.h"
#include "platform/Localized.h"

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

    const GetPasswordControls& ui() const { return m_ui; }
    QTimer* TimerSetWindowForeground() { return &m_foreground; }

    void TimerSetWindowForeground_Action();
    void Event_Open();

    // Shows the window modally and returns once it has closed: the password that opened
    // the file, or "" when the user quit. The window is discarded afterwards.
    QString ShowMe();
    // One sign-in attempt with the field's current text.
    void DatabaseConnect();

    ONDR_SAY_MEMBER(WGetPassword, SayStatusWrongPassword,
                    "Unfortunately, the password does not match. Please try again.")

public Q_SLOTS:
    // Sign in with the field's text; quit (the answer is then "").
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);
    void TFPassword_TextChange(TextField* control);
    // Return or Enter signs in when the field holds text. True when the key was handled
    // (the field does not receive it).
    bool TFPassword_KeyDown(TextField* control, QKeyEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape closes nothing: only the two buttons lead out

private:
    void Layout();
    void CloseWindow();
    // The files a password is tried on, in order (decided at the first attempt).
    const QStringList& ProbeFiles();

    ControlRegistry m_controls;
    GetPasswordControls m_ui;
    QTimer m_foreground;
    bool m_closing = false;
    bool m_opened = false;
    QStringList m_probeFiles;
};
