#pragma once
// The preferences window's background objects: the server tests' and the mailbox
// clean-up's cooperative threads, their watch timers and their sockets, and the timer
// of the form's filling. The window makes them idle with its controls, keeps them and
// hands them to the parts that start them; each carries its name as its objectName only.
#include "platform/CooperativeThread.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"

#include <QTimer>

struct PreferencesBackground {
    CooperativeThread* ThreadCheckConnection = nullptr;
    QTimer* TimerThreadCheckConnection = nullptr;
    Pop3Socket* SocketReceiveMail = nullptr;
    SmtpSocket* SocketSendMail = nullptr;
    QTimer* TimerThreadCleanMailAccount = nullptr;
    CooperativeThread* ThreadCleanMailAccount = nullptr;
    Pop3Socket* SocketCleanMailAccount = nullptr;
    QTimer* TimerModificationCounter = nullptr;
};
