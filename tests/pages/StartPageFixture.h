#pragma once
// What the start page tests share: a thread that runs until it is released, standing in
// for one of the main window's background threads under its name, and a data set of
// profiles written in one transaction.
#include "mainwindow/WMain.h"
#include "platform/CooperativeThread.h"
#include "settings/AppState.h"
#include "support/ProfileRowsByHand.h"

#include <QPointer>
#include <QTimer>

// Puts a running stand-in in the place of the window's background thread of that name;
// the window's own thread comes back when the stand-in goes.
class StandInThread {
public:
    StandInThread(WMain* window, const QString& name) : m_slot(Slot(window, name)), m_original(*m_slot) {
        m_thread.SetStep([] { return true; });
        *m_slot = &m_thread;
        m_thread.Run();
    }
    ~StandInThread() {
        m_thread.Kill();
        *m_slot = m_original;
    }

private:
    static CooperativeThread** Slot(WMain* window, const QString& name) {
        BackgroundObjects::Objects& o = window->Background();
        for (CooperativeThread** slot : {&o.ThreadDataImport, &o.ThreadDataExport, &o.ThreadSendMailing,
                                         &o.ThreadHomeScreenStatistics, &o.ThreadSelfService, &o.ThreadQueueSpecialMails})
            if (*slot && (*slot)->objectName() == name) return slot;
        qFatal("No background thread %s", qPrintable(name));
    }

    CooperativeThread** m_slot;
    CooperativeThread* m_original;
    CooperativeThread m_thread;
};

// count plain profiles "pN@example.org" (status OK, on list News, dated long ago).
inline bool AddManyProfiles(int count, int from = 0) {
    Database& db = App().DBUserProfiles;
    if (!db.Begin()) return false;
    for (int i = from; i < from + count; ++i) {
        if (!ProfileRowsByHand::Exec(
                db,
                QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus, AdditionDate, "
                               "UpdateDate) VALUES (?, 'News,OK,2020-01-01 00:00:00|', 'OK', "
                               "'2020-01-01 00:00:00', '2020-01-01 00:00:00')"),
                {QStringLiteral("p%1@example.org").arg(i)})) {
            db.Rollback();
            return false;
        }
    }
    return db.Commit();
}

