#include "pages/userprofiles/ProfileListFollow.h"

#include "pages/PageServices.h"
#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"
#include "records/ListPrefetch.h"
#include "settings/AppState.h"

#include <QFutureWatcher>
#include <QTimer>

ProfileListFollow::ProfileListFollow(ProfileListModel* model,
                                     std::function<void(ProfileListFollowing::Followed)> followed, QObject* parent)
    : QObject(parent), m_model(model), m_followed(std::move(followed)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("ListFollow"));
    m_timer->setObjectName(QStringLiteral("ListFollowLook"));
    m_timer->setInterval(kLookEveryMs);
    connect(m_timer, &QTimer::timeout, this, &ProfileListFollow::Look);
}

void ProfileListFollow::Start() { m_timer->start(); }

void ProfileListFollow::LookNow() { QMetaObject::invokeMethod(this, &ProfileListFollow::Look, Qt::QueuedConnection); }

void ProfileListFollow::Look() {
    if (m_found) TakeFound();
    Database& db = App().DBUserProfiles;
    // Within a transaction of the connection no other one commits, and a commit on it (or
    // another connection's over its file) would hold the look until its syncs are through.
    // Rows of the whole list read aside and not yet taken replace the held ones anyway, and
    // so do those that the end of a task writing profiles reads (a read beside its commits
    // would only hold them up).
    if (m_reading || m_found || !m_nextRead.hasExpired() || !db.IsOpen() || db.InTransaction() ||
        AsideSyncedTransaction::ReadWaits(db) || ListPrefetch::ProfilesAwaited() || PageServices::Busy(BusyScope::RecordWrites))
        return;
    Database::ChangeMark now;
    {
        const Database::LockWaitOff noWait(db);
        now = db.Marks().Now();
    }
    if (!now.IsValid() || !m_model->Following().Needs(now)) return;
    QVector<ProfileTable::Row> held;
    ProfileChangeLog::Position from;
    const quint64 follow = m_model->Following().Begin(now, held, &from);
    m_reading = true;
    m_readTime.start();
    auto* watcher = new QFutureWatcher<std::optional<ProfileTable::Changes>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, follow] {
        watcher->deleteLater();
        m_reading = false;
        m_nextRead.setRemainingTime(m_readTime.elapsed());
        m_found = Found{follow, watcher->future().takeResult()};
        TakeFound();
    });
    watcher->setFuture(ListPrefetch::ReadProfileChanges(db.DatabaseFile(), App().DatabaseKey, std::move(held),
                                                        ProfileListFollowing::kAtMost, from));
}

void ProfileListFollow::TakeFound() {
    Database& db = App().DBUserProfiles;
    // The rows read again would wait for a commit of the file (the page's own on a worker,
    // or another page's over several files): taken in at the next look.
    // While every profile is read aside anew, the rows the connection reports are kept for
    // those rows, which replace the held ones (what was found is dropped then).
    if (AsideSyncedTransaction::ReadWaits(db) || ListPrefetch::ProfilesAwaited()) return;
    Found found = std::move(*m_found);
    m_found.reset();
    ProfileListFollowing::Followed followed = ProfileListFollowing::Followed::Dropped;
    {
        // The rows the connection changed meanwhile are read again without waiting for a
        // lock: a file that a writer holds leaves the table stale, and a later look follows.
        const Database::LockWaitOff noWait(db);
        followed = m_model->Following().Follow(db, found.follow, std::move(found.changes));
    }
    if (followed == ProfileListFollowing::Followed::Current) m_nextRead.setRemainingTime(0);
    if (m_followed) m_followed(followed);
}
