#pragma once
// What the update tests share: a fresh home with a settings file, the built-in
// settings, and the log lines written since the fixture began.
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QStringList>

struct UpdatesFixture {
    TestHome home;
    UpdatesFixture() {
        App().ConfigDetails = BuildConfiguration(QStringLiteral("english"));
        MyLog::Rotate();
        MyIdentity::DatabaseCreate();
    }
    // A search's save aside ends in the test's own home, its lines in the test's own log.
    ~UpdatesFixture() {
        MyIdentity::WaitForSaveAside();
        QCoreApplication::sendPostedEvents();
    }
    // The log's entries as "Type | message", in order.
    QStringList LogEntries() const {
        QStringList entries;
        const QStringList lines = ReadTextFile(home.File(QStringLiteral("System/AppLog.dat"))).split(u'\n');
        for (const QString& line : lines) {
            const int cut = line.indexOf(QStringLiteral(" | "));
            if (cut > 0) entries << line.mid(cut + 3);
        }
        return entries;
    }
    QStringList EntriesAfter(const QString& entry) const {
        const QStringList all = LogEntries();
        const int at = all.lastIndexOf(entry);
        return at < 0 ? QStringList{QStringLiteral("<missing: ") + entry + u'>'} : all.mid(at + 1);
    }
};
