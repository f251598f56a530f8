#pragma once
// Keeps the profile list on the file while other connections and processes commit to it
// (another program, a connection of this one with the file attached): a timer on the
// window's thread asks the engine for the file's version (PRAGMA data_version: a look at
// the file's first bytes under a shared lock, never waiting for a lock; a file that a
// writer holds is asked again at the next look), and once the held rows no longer account
// for the file, the profiles that the file's record of changes lists since the held rows
// held the file (every profile when it cannot tell) are read aside and compared there with
// them (ListPrefetch::ReadProfileChanges); the window's thread puts in only the rows that
// differ (ProfileListFollowing::Follow) and is told how it went.
#include "pages/userprofiles/ProfileListModel.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <optional>

class QTimer;

class ProfileListFollow : public QObject {
    Q_OBJECT
public:
    // The model of the profile connection's list; followed: what a follow came to (the
    // page reads its whole list anew aside when the rows could not be taken in).
    ProfileListFollow(ProfileListModel* model, std::function<void(ProfileListFollowing::Followed)> followed,
                      QObject* parent);
    // Looks at the file every kLookEveryMs from now on.
    void Start();
    // Looks at once (a row of the list was found gone).
    void LookNow();
    // Whether the file is being read aside, or what it found waits to be taken in.
    bool Reading() const { return m_reading || m_found.has_value(); }
    static constexpr int kLookEveryMs = 500;

private:
    void Look();
    // Takes what the read found in, unless a worker commits on the connection now.
    void TakeFound();
    ProfileListModel* m_model;
    std::function<void(ProfileListFollowing::Followed)> m_followed;
    QTimer* m_timer;
    bool m_reading = false;
    struct Found {
        quint64 follow = 0;
        std::optional<ProfileTable::Changes> changes;
    };
    std::optional<Found> m_found;  // arrived, not yet taken in
    // A follow that left the rows stale (the file changing on) is followed again only after
    // as long as its read took, so that a file written without pause has a worker read it
    // half of the time at most.
    QElapsedTimer m_readTime;
    QDeadlineTimer m_nextRead{0};
};
