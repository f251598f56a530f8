#pragma once
// What the start page tests share: a thread that runs until it is released, standing in
// for one of the main window's background threads under its name, and a data set of
// profiles written in one transaction.
#include "mainwindow/WMain.h"
#include "platform/CooperativeThread.h"
#include "settings/AppState.h"

#include <QPointer>
#include <QTimer>

// Registers a running stand-in under the thread's name; the window's own thread comes
// back when the stand-in goes.
class StandInThread {
public:
    StandInThread(WMain* window, const QString& name) : m_window(window), m_name(name), m_original(window->Lookup(name)) {
        m_thread.SetStep([] { return true; });
        window->Register(name, &m_thread);
        m_thread.Run();
    }
    ~StandInThread() {
        m_thread.Kill();
        if (m_original) m_window->Register(m_name, m_original);
    }

private:
    WMain* m_window;
    QString m_name;
    QPointer<QObject> m_original;
    CooperativeThread m_thread;
};

// count plain profiles "pN@example.org" (status OK, on list News, dated long ago).
inline bool AddManyProfiles(int count, int from = 0) {
    Database& db = App().DBUserProfiles;
    if (!db.Begin()) return false;
    for (int i = from; i < from + count; ++i) {
        if (!db.Exec(QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus, AdditionDate, "
                                    "UpdateDate) VALUES (?, 'News,OK,2020-01-01 00:00:00|', 'OK', "
                                    "'2020-01-01 00:00:00', '2020-01-01 00:00:00')"),
                     {QStringLiteral("p%1@example.org").arg(i)})) {
            db.Rollback();
            return false;
        }
    }
    return db.Commit();
}

inline QTimer* WindowTimer(const WMain* window, const char* name) {
    return qobject_cast<QTimer*>(window->Lookup(QString::fromLatin1(name)));
}
