#pragma once
// The base folders the start-up benchmarks compare: the files as a first start makes
// them, and the same files filled with a large organisation's data (profiles, and
// completed mailings with long recipient lists in the archive, none old enough for the
// archive clean-up), or with a large organisation's lists, languages, profiles and
// archive as the record-page benchmark walks through them. Included by one benchmark each, so everything here is inline.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/DateTimes.h"
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "startup/StartupTasks.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "Limits.h"
#include "support/ProfileRowsByHand.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
inline void UseHome(const QString& path) { qputenv("ONDRELO_HOME", QFile::encodeName(path)); }

// Starts the built program offscreen on the home, telling its moments on its standard
// output (ONDRELO_REPORT_READY: "ready …" once its window answers, "closed …" once its
// last window has closed); or another program that runs it (a benchmark's own mode, whose
// error output, a stall trace's stacks, goes to the benchmark's).
inline void StartReportingProgram(QProcess& program, const QString& home,
                                  const QString& path = QStringLiteral(ONDRELO_PATH), const QStringList& arguments = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ONDRELO_HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ONDRELO_REPORT_READY"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(arguments.isEmpty() ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    program.start(path, arguments);
}

inline bool MakeFirstStartFiles(bool backupAtQuit = true) {
    MyLog::Rotate();
    App().ConfigDetails = BuildConfiguration();
    if (!backupAtQuit) App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 0);
    StartupTasks::PrepareWorkFolders();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        if (!CreateDatabase(file.fileName, DatabaseSchema::FilePath(file.fileName), BuiltinKey())) return false;
    return MyIdentity::DatabaseCreate();
}

inline bool Fail(const char* what, const Database& db) {
    std::fprintf(stderr, "%s: %d %s\n", what, db.ErrorCode(), qPrintable(db.ErrorMessage()));
    return false;
}

// One of the home's files opened with the built-in key.
inline bool OpenHomeFile(Database& db, const char* fileName) {
    return db.Open(DatabaseSchema::FilePath(QString::fromLatin1(fileName)), BuiltinKey()) || Fail("open", db);
}

inline bool FillLargeData(int profiles, int mailings, int recipients) {
    Database users;
    if (!OpenHomeFile(users, "UserProfiles.db")) return false;
    const QString now = SqlDateTimeNow();
    if (!users.Begin()) return Fail("begin", users);
    for (int i = 0; i < profiles; ++i) {
        if (!ProfileRowsByHand::Exec(
                users,
                QStringLiteral("INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, "
                               "SubscribedLists, Language, ProfileStatus, ProfileQuality, AdditionDate, "
                               "UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("subscriber%1@example.invalid").arg(i), QStringLiteral("Dear"),
                 QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i),
                 QStringLiteral("Newsletter,OK,%1|Offers,OK,%1|").arg(now), QStringLiteral("english"),
                 QStringLiteral("OK"), 100, now, now}))
            return Fail("profile", users);
    }
    if (!users.Commit()) return Fail("commit", users);

    Database archive;
    if (!OpenHomeFile(archive, "MailArchive.db")) return false;
    QString addresses;
    addresses.reserve(recipients * 30);
    for (int r = 0; r < recipients; ++r) addresses += QStringLiteral("subscriber%1@example.invalid|").arg(r);
    const QString text = QStringLiteral("Our newsletter <.FirstName>, line of text.\n").repeated(100);
    const QString html = QStringLiteral("<p>Our newsletter <b><.FirstName></b>, line of HTML.</p>\n").repeated(100);
    const QDateTime today = QDateTime::currentDateTime();
    if (!archive.Begin()) return Fail("begin", archive);
    for (int m = 0; m < mailings; ++m) {
        const QString id = QStringLiteral("20240101000000%1").arg(m, 8, 10, QLatin1Char('0'));
        // Every mailing is younger than the clean-up's shortest period: nothing goes.
        if (!archive.Exec(QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, "
                                         "Attachments, TargetList, Language, MailsTotal, MailsSent, MailingOrigin, "
                                         "MailingStatus, RecipientsPending, RecipientsSuccess, RecipientsFailed, "
                                         "AdditionDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {id, QStringLiteral("Issue %1").arg(m), text, html, QStringLiteral("None"),
                           QStringLiteral("Newsletter"), QStringLiteral("english"), QString::number(recipients),
                           QString::number(recipients), QStringLiteral("USER"), QStringLiteral("OK"), QString(),
                           addresses, QString(), SqlDateTime(today.addDays(-(m % 25)))}))
            return Fail("archive", archive);
        for (int c = 0; c < 10; ++c)
            if (!archive.Exec(QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode) "
                                             "VALUES (?, ?, ?, ?)"),
                              {id + QStringLiteral("-%1").arg(c), id, QStringLiteral("subscriber%1@example.invalid").arg(c),
                               QStringLiteral("9572")}))
                return Fail("extras", archive);
    }
    if (!archive.Commit()) return Fail("commit", archive);
    return true;
}
// A large organisation's data, written beside what the files hold: lists mailing lists
// ("List01" …) with their rows, two languages ("English", "German") with theirs, profiles
// each subscribed to three of the lists (spread evenly; every fifth with one entry OPTIN,
// every seventh with one OPTOUT; every tenth disabled, every third German), and archived
// mailings with short recipient lists.
// Profile i has the address "member<i>@example.invalid".
struct LargeOrganisation {
    int profiles = 300000;
    int lists = 40;
    int mailings = 3000;
    int recipients = 20;
};

inline QString LargeListLabel(int list) { return QStringLiteral("List%1").arg(list + 1, 2, 10, QLatin1Char('0')); }
inline QString LargeProfileAddress(int profile) { return QStringLiteral("member%1@example.invalid").arg(profile); }

inline bool FillLargeOrganisation(const LargeOrganisation& data = {}) {
    const QString now = SqlDateTimeNow();
    Database lists;
    if (!OpenHomeFile(lists, "MailingLists.db")) return false;
    if (!lists.Begin()) return Fail("begin", lists);
    for (int l = 0; l < data.lists; ++l)
        if (!lists.Exec(QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, SendWelcomeMail, "
                                       "SendGoodbyeMail, RequireOptOut, AdditionDate, UpdateDate) "
                                       "VALUES (?, ?, 'FALSE', 'FALSE', 'FALSE', 'TRUE', ?, ?)"),
                        {LargeListLabel(l), QStringLiteral("List number %1").arg(l + 1), now, now}))
            return Fail("list", lists);
    if (!lists.Commit()) return Fail("commit", lists);

    Database languages;
    if (!OpenHomeFile(languages, "MailingLanguages.db")) return false;
    for (const QString& label : {QStringLiteral("English"), QStringLiteral("German")})
        if (!languages.Exec(QStringLiteral("INSERT OR IGNORE INTO Languages (Label, OptInSubject, OptInMessageBody, "
                                           "WelcomeSubject, IllogicalActionMessage, DefaultLanguage) "
                                           "VALUES (?, 'Please confirm', 'Confirm here', 'Welcome', 'Illogical', ?)"),
                            {label, label == u"English" ? QStringLiteral("TRUE") : QStringLiteral("FALSE")}))
            return Fail("language", languages);

    Database users;
    if (!OpenHomeFile(users, "UserProfiles.db")) return false;
    if (!users.Begin()) return Fail("begin", users);
    const QString states[] = {QStringLiteral("OK"), QStringLiteral("OPTIN"), QStringLiteral("OPTOUT")};
    const QString dated = QStringLiteral(",2024-01-05 10:00:00|");
    for (int i = 0; i < data.profiles; ++i) {
        QString subscriptions;
        // Every fifth has one subscription still to confirm, every seventh one to leave.
        const int pending[3] = {0, i % 5 == 0 ? 1 : 0, i % 7 == 0 ? 2 : 0};
        for (int k = 0; k < 3 && k < data.lists; ++k)
            subscriptions += LargeListLabel((i + k * 7) % data.lists) + u',' + states[pending[k]] + dated;
        if (!ProfileRowsByHand::Exec(
                users,
                QStringLiteral("INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, "
                               "CustomField1, SubscribedLists, Language, ProfileStatus, ProfileQuality, "
                               "AdditionDate, UpdateDate) VALUES (?, 'Dear', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {LargeProfileAddress(i), QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i % 9973),
                 QStringLiteral("Customer %1").arg(i % 1000), subscriptions,
                 i % 3 == 2 ? QStringLiteral("German") : QStringLiteral("English"),
                 i % 10 == 9 ? QStringLiteral("DISABLED") : QStringLiteral("OK"), 50 + i % 51,
                 SqlDateTime(QDateTime::currentDateTime().addDays(-(i % 400))), now}))
            return Fail("profile", users);
    }
    if (!users.Commit()) return Fail("commit", users);

    Database archive;
    if (!OpenHomeFile(archive, "MailArchive.db")) return false;
    QString addresses;
    for (int r = 0; r < data.recipients; ++r) addresses += LargeProfileAddress(r) + u'|';
    const QString text = QStringLiteral("Our newsletter <.FirstName>, line of text.\n").repeated(20);
    const QString html = QStringLiteral("<p>Our newsletter <b><.FirstName></b>, line of HTML.</p>\n").repeated(20);
    const QDateTime today = QDateTime::currentDateTime();
    if (!archive.Begin()) return Fail("begin", archive);
    for (int m = 0; m < data.mailings; ++m)
        if (!archive.Exec(QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, "
                                         "Attachments, TargetList, Language, MailsTotal, MailsSent, MailingOrigin, "
                                         "MailingStatus, RecipientsPending, RecipientsSuccess, RecipientsFailed, "
                                         "AdditionDate) VALUES (?, ?, ?, ?, 'None', ?, 'English', ?, ?, 'USER', 'OK', "
                                         "'', ?, '', ?)"),
                          {QStringLiteral("20230101000000%1").arg(m, 8, 10, QLatin1Char('0')),
                           QStringLiteral("Issue %1").arg(m), text, html, LargeListLabel(m % std::max(1, data.lists)),
                           QString::number(data.recipients), QString::number(data.recipients), addresses,
                           SqlDateTime(today.addDays(-(m % 25)))}))
            return Fail("archive", archive);
    if (!archive.Commit()) return Fail("commit", archive);
    return true;
}
}  // namespace
