#pragma once
// The queue of special mails (profile data, welcome mails) that users request from the
// pages: first in, first out; a request never replaces a running one.
// A headless engine whose Step() the thread "ThreadQueueSpecialMails" calls between events.
#include "settings/AppState.h"

#include <QObject>

class SpecialMailQueue : public QObject {
    Q_OBJECT
public:
    explicit SpecialMailQueue(QObject* parent = nullptr);

    SharedDictionary Communication;  // ThreadQueueSpecialMailsCommunication

    // One step of the task; true while more steps follow.
    bool Step();
};
