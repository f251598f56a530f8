#pragma once
// The Self-Service page's clean-ups: emptying the system mailbox over POP3 and clearing
// the queue of replies that wait for the next self-service run.
//
// The mailbox is emptied from the highest message number down, one deletion
// outstanding at a time; QUIT, which makes the deletions final, is sent only once
// every deletion is confirmed. A cancellation, a lost network or a server error drops
// the connection without committing, so the mailbox keeps every message.
#include "preferences/PreferencesBackground.h"
#include "preferences/PreferencesSection.h"
#include "preferences/ServerWorkProgress.h"

#include <memory>

class MailboxCleanupSection : public PreferencesSection {
    Q_OBJECT
public:
    MailboxCleanupSection(PreferencesForm& form, const PreferencesBackground& background)
        : PreferencesSection(form), m_background(background) {}

    // The running (or last) clean-up of the mailbox; null before the first.
    std::shared_ptr<MailAccountCleanupProgress> Current() const { return m_current; }

    // Handlers of the background objects (invokable, no slots: the window binds them by hand).
    Q_INVOKABLE void TimerThreadCleanMailAccount_Action(QTimer* control);
    Q_INVOKABLE void ThreadCleanMailAccount_Run(CooperativeThread* control);
    Q_INVOKABLE void SocketCleanMailAccount_ServerError(Pop3Socket* control, int code, const QString& message, int number);
    Q_INVOKABLE void SocketCleanMailAccount_LoginSuccessful(Pop3Socket* control);
    Q_INVOKABLE void SocketCleanMailAccount_MessageCount(Pop3Socket* control, int count);
    Q_INVOKABLE void SocketCleanMailAccount_MessageDeleted(Pop3Socket* control, int number);
    void CleanDisconnected();

public Q_SLOTS:
    void BBCleanMailAccount_Action(BevelButton* control);
    void BBCleanMailAccountCancel_Action(BevelButton* control);
    void BBCleanCommandMailDatabase_Action(BevelButton* control);

private:
    bool CleanWaitStep();
    void EndClean(EngineStatus status);
    // Whether the network is gone, asked at most every so often while the clean-up waits.
    bool NetworkLost();

    const PreferencesBackground& m_background;
    std::shared_ptr<MailAccountCleanupProgress> m_current;
    qint64 m_lastNetworkCheckMs = -1;
};
