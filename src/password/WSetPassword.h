#pragma once
// The "System Password" window: sets an individual system password or goes back to
// the factory default. A change runs on a cooperative thread (PasswordChangeWorker);
// a watch timer closes the window when it is done and tells the user how it went.
#include "platform/CooperativeThread.h"
#include "password/SetPasswordControls.h"
#include "platform/Localized.h"
#include "storage/PasswordChangeProgress.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class PasswordChangeWorker;

class WSetPassword : public QDialog {
    Q_OBJECT
public:
    static WSetPassword* instance();
    WSetPassword();
    ~WSetPassword() override;

    // The progress of the change under way (or the last one). The worker points at it,
    // so it is refilled in place and never moved while the window lives.
    PasswordChangeProgress ThreadChangePasswordCommunication;

    const SetPasswordControls& ui() const { return m_ui; }
    CooperativeThread* ThreadChangePassword() { return &m_thread; }
    QTimer* TimerThreadChangePassword() { return &m_timer; }

    // The factory default is offered only while an individual password is set.
    void BBAction2_Open();
    bool ThreadChangePassword_Run();  // one step of the change; true while more follow
    void TimerThreadChangePassword_Action();
    void Event_Open();

    // Shows the window as a sheet, modal within the preferences window.
    void ShowMe(QWidget* parent);
    // Whether a change is running (the window then offers no way out).
    bool ChangeRunning() const { return m_running; }
    // After the password tool wrote a suggestion into the field.
    void SuggestionWritten();
    // Asked when a change is about to start: true when other work runs and the change is
    // refused (the test has told the user). Unset: nothing runs.
    void SetBusyTest(std::function<bool()> refusedAsBusy) { m_refusedAsBusy = std::move(refusedAsBusy); }

    ONDR_SAY_MEMBER(WSetPassword, SayTitle, "System Password")
    ONDR_SAY_MEMBER(WSetPassword, SayStatusSetIndividualPassword,
                    "Encrypting data with the new password... please be patient.")
    ONDR_SAY_MEMBER(WSetPassword, SayStatusSetFactoryDefault,
                    "Initiating default security level... please be patient.")
    // The note after a change that could not be made.
    ONDR_SAY_MEMBER(WSetPassword, SayFailureHeadline, "The password could not be changed !")
    ONDR_SAY_MEMBER(WSetPassword, SayFailureMessage,
                    "The database files could not be encrypted with the new key. They remain "
                    "protected as before; please see the software health report for details.")

    // Added to the note after a change whose backups could not all follow the new key.
    ONDR_SAY_MEMBER(WSetPassword, SayBackupsNotFollowed,
                    "These backups could not be encrypted with the new key and cannot be restored until new "
                    "backups have replaced them: %1")
    // Added to the note after a change that found backups damaged.
    ONDR_SAY_MEMBER(WSetPassword, SayBackupsDamaged,
                    "These backups are damaged and were left as they are; they cannot be restored: %1")

public Q_SLOTS:
    // Set the typed password; go back to the factory default; cancel. None while a
    // change runs.
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);
    void BBAction3_Action(BevelButton* control);
    void BBPasswordTool_Action(BevelButton* control);
    // The field's colour tells the password's strength.
    void TFPassword_TextChange(TextField* control);
    // The wheel turning while a change runs.
    void PWTaskRunning_Paint(Canvas* control, QPainter& g);

Q_SIGNALS:
    // A change has ended: the backup files may have changed (restore buttons refresh).
    void ChangeFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    std::function<bool()> m_refusedAsBusy;
    void Layout();
    void StartChange(bool individual);
    void CloseWindow();

    ControlRegistry m_controls;
    SetPasswordControls m_ui;
    CooperativeThread m_thread;
    QTimer m_timer;
    QTimer m_wheelTimer;
    int m_wheelAngle = 0;
    QString m_statusText;  // the running change's status text, shown with its progress
    std::unique_ptr<PasswordChangeWorker> m_worker;
    bool m_running = false;
    bool m_closing = false;
    bool m_opened = false;
};
