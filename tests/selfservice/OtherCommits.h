#pragma once
// A commit of another writer over a file that a command mail's unit writes, made as the
// window makes one: a Save of the lists with the profiles attached, or a row of the archive
// (a send's). The self-service code must wait for its end, not end it on the window's thread.
#include "database/AsideCommit.h"
#include "settings/AppState.h"
#include "support/HeldDataSync.h"

#include <QPointer>
#include <QString>

enum class OtherCommit { ListsWithProfiles, Archive };

inline QPointer<AsideCommit> StartOtherCommit(OtherCommit kind, AsideCommit::Ended ended, QString* failure) {
    if (kind == OtherCommit::ListsWithProfiles)
        return AsideCommit::StartUnit(
            App().DBMailingLists, {{QStringLiteral("profiles"), &App().DBUserProfiles}},
            [] { return App().DBMailingLists.Exec(QStringLiteral("UPDATE Lists SET Description = 'Changed' WHERE Label = 'News'")); },
            std::move(ended), nullptr, failure);
    return AsideCommit::Start(
        App().DBMailArchive,
        [] {
            return App().DBMailArchive.Exec(
                QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag, Recipient) VALUES ('x1', 'm1', 'Changed')"));
        },
        std::move(ended), nullptr, failure);
}

// What the commit wrote, read back: "Changed" once it is stored.
inline QString WrittenByOtherCommit(OtherCommit kind) {
    return kind == OtherCommit::ListsWithProfiles
               ? App().DBMailingLists.SelectValue(QStringLiteral("SELECT Description FROM Lists WHERE Label = 'News'")).toString()
               : App().DBMailArchive.SelectValue(QStringLiteral("SELECT Recipient FROM Extras WHERE IDTag = 'x1'")).toString();
}

// The commit started with its worker held in its sync of the data file (HeldDataSync) until
// the test lets it go; its end is kept as told.
struct HeldOtherCommit {
    HeldDataSync held;
    bool told = false;
    bool committed = false;
    QString failure;
    QPointer<AsideCommit> commit;

    // False (with the failure) when the commit did not begin or its worker never reached the disk.
    bool Start(OtherCommit kind) {
        commit = StartOtherCommit(
            kind,
            [this](bool ok, const QString&) {
                told = true;
                committed = ok;
            },
            &failure);
        if (!commit) return false;
        failure = QStringLiteral("the commit's worker did not reach the disk");
        return held.WaitUntilHeld();
    }
};
