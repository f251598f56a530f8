// The look-ups of a profile by address, on real encrypted files: one made the way the
// program makes it, and one made before the index of the address look-ups, which the
// start-up completes. Each look-up is run for addresses stored in other letters, stored
// twice in different letters, written with letters the comparison does not fold, and not
// stored at all. Every statement it runs on the profile file is traced, and the engine's
// plan of each must search the profile table, never scan it: a scan reads every profile.
#include "SelfServiceFixture.h"
#include "mail/OutgoingMessage.h"
#include "sending/RecipientMessage.h"
#include "profilewrites/ProfileWrites.h"
#include "platform/Paths.h"
#include "selfservice/CommandActions.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/HandledMails.h"
#include "selfservice/ReceivedMail.h"
#include "startup/StartupTasks.h"
#include "storage/MyLog.h"
#include "support/StatementTrace.h"
#include "support/ProfileRowsByHand.h"

#include <QtTest>

#include <functional>

using namespace SelfServiceFixture;

namespace {
const QString kNone = QStringLiteral("-");

// The trace of the look-up being run; the test's own set-up and reading stay out of it.
StatementTrace* g_trace = nullptr;
struct Untraced {
    Untraced() { g_trace->paused = true; }
    ~Untraced() { g_trace->paused = false; }
};

// The engine's plan of a statement, one detail per line.
QStringList Plan(Database& db, const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    // The plan of the module's own writes too: explained, not run.
    const Database::WatchedTableWrites explained(db);
    if (sqlite3_prepare_v2(db.Handle(), text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return {QStringLiteral("not prepared: ") + QString::fromUtf8(sqlite3_errmsg(db.Handle()))};
    QStringList details;
    while (sqlite3_step(statement) == SQLITE_ROW)
        details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return details;
}

// The statements on the profile table whose plan scans it (or a whole index of it).
QStringList Scans(Database& db, const QStringList& statements) {
    QStringList scans;
    for (const QString& sql : statements) {
        if (!sql.contains(QLatin1String("UserProfiles"))) continue;
        const QStringList plan = Plan(db, sql);
        for (const QString& detail : plan)
            if (!detail.startsWith(QLatin1String("SEARCH"))) scans << sql + QStringLiteral(" => ") + plan.join(u"; ");
    }
    return scans;
}

bool AddProfile(const QString& address, const QString& status = QStringLiteral("OK")) {
    // The first name tells which profile a look-up found.
    return MailDatabases::AddProfile(address, address, QStringLiteral("Last"), QString()) &&
           ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("UPDATE UserProfiles SET ProfileStatus = ? WHERE EMailAddress = ?"),
                                     {status, address});
}

// The stored address whose score the returned mail lowered.
QString LoweredScore(const QString& address) {
    {
        const Untraced untraced;
        if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("UPDATE UserProfiles SET ProfileQuality = 50")))
            return QStringLiteral("?");
    }
    if (!ProfileWrites::AdjustQuality(App().DBUserProfiles, address, -10)) return kNone;
    const Untraced untraced;
    const auto rows = App().DBUserProfiles.Select(
        QStringLiteral("SELECT EMailAddress FROM UserProfiles WHERE ProfileQuality = 40"));
    return rows.size() == 1 ? rows.first().Text(QStringLiteral("EMailAddress")) : QStringLiteral("?");
}

// The stored address the analysis answers for a command mail from the address.
QString SendersProfile(const QString& address) {
    CommandMailInfo info;
    CommandMailCounts counts;
    const AnalysisResult result =
        AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail(address.toUtf8(), CommandSubject(QStringLiteral("*ShowProfile**")))),
                           info, counts);
    if (result != AnalysisResult::Accepted) return QStringLiteral("?");
    return info.ErrorFlag ? kNone : info.Recipient;
}

QString SecurityVerdictFor(const QString& address) {
    CommandMailCounts counts;
    CommandMailInfo info;
    info.Recipient = address;
    info.CommandMail = CommandMailKind::ShowProfile;
    switch (CheckSecurityRules(info, counts)) {
    case SecurityVerdict::Passed: return QStringLiteral("passed");
    case SecurityVerdict::Refused: return QStringLiteral("refused");
    case SecurityVerdict::Failed: break;
    }
    return QStringLiteral("?");
}

// A deletion without a token answers the stored profile's address with its deletion
// link; nothing at all when no profile is found.
QString ProfileOfAction(const QString& address) {
    if (!App().DBMailArchive.Exec(QStringLiteral("DELETE FROM CommandMails"))) return QStringLiteral("(queue not emptied)");
    CommandMailInfo info;
    info.Recipient = address;
    info.Language = QStringLiteral("English");
    info.CommandMail = CommandMailKind::DeleteProfile;
    if (SelfServiceFixture::InOwnUnit(ExecuteDeleteProfile, info) != ActionOutcome::Done) return QStringLiteral("?");
    const auto rows = App().DBMailArchive.Select(QStringLiteral("SELECT RawMessage FROM CommandMails"));
    if (rows.isEmpty()) return kNone;
    const QStringList to = OutgoingMessage::Parse(rows.first().Text(QStringLiteral("RawMessage")).toUtf8()).ToAddresses();
    return rows.size() == 1 && to.size() == 1 ? to.first() : QStringLiteral("?");
}

QString ProfileOfPlaceholders(const QString& address) {
    RecipientData data;
    if (!ReadRecipientData(address, QString(), data)) return QStringLiteral("?");
    const PlaceholderValues values = CollectPlaceholderValues(false, address, QString(), QString(), QString(), data);
    const QString first = values.Value(u"<.FirstName>");
    return first.isEmpty() ? kNone : first;
}

struct Lookup {
    const char* name;
    std::function<QString(const QString&)> run;
};

struct Case {
    const char* lookup;
    QString address;
    QString found;
};
}  // namespace

class AddressLookupsTest : public QObject {
    Q_OBJECT
    MailDatabases databases;

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY(databases.Open());
        QVERIFY(MyLog::Rotate());
        QVERIFY(Populate());  // the languages, lists and settings; its profiles are replaced below
        QVERIFY(HandledMails::EnsureTable(App().DBMailArchive));
        QVERIFY(App().DBMailingLanguages.Exec(QStringLiteral(
            "UPDATE Languages SET ProfileDataSubject = 'Your profile', ProfileDataMessageBody = '<.BasicProfileText>'")));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")));
        // Two spellings of one address, the first stored written otherwise than the
        // binary order would put first.
        for (const QString& address : {QStringLiteral("anna@example.org"), QStringLiteral("Bert@Example.org"),
                                       QStringLiteral("Dora@Example.org"), QStringLiteral("DORA@EXAMPLE.ORG"),
                                       QStringLiteral("j\u00f6rg@example.org")})
            QVERIFY(AddProfile(address));
        QVERIFY(AddProfile(QStringLiteral("blocked@example.org"), QStringLiteral("BLOCKED")));
        // Enough profiles that the engine would not search a table it could as well read.
        QVERIFY(App().DBUserProfiles.Begin());
        for (int i = 0; i < 2000; ++i) QVERIFY(AddProfile(QStringLiteral("reader%1@example.net").arg(i)));
        QVERIFY(App().DBUserProfiles.Commit());
    }

    void noLookupScansTheProfiles_data() {
        QTest::addColumn<bool>("madeBeforeTheIndex");
        QTest::newRow("file as the program makes it") << false;
        QTest::newRow("file made before the index, completed at start-up") << true;
    }

    void noLookupScansTheProfiles() {
        QFETCH(bool, madeBeforeTheIndex);
        const Lookup lookups[] = {
            {"sender's profile", &SendersProfile},
            {"blocked senders", &SecurityVerdictFor},
            {"action's profile", &ProfileOfAction},
            {"returned mail's score", &LoweredScore},
            {"reply's placeholders", &ProfileOfPlaceholders},
        };
        const QString jorg = QStringLiteral("j\u00f6rg@example.org");
        QList<Case> cases;
        for (const char* lookup : {"sender's profile", "action's profile", "returned mail's score", "reply's placeholders"}) {
            cases.append({lookup, QStringLiteral("ANNA@Example.ORG"), QStringLiteral("anna@example.org")});
            cases.append({lookup, QStringLiteral("bert@example.org"), QStringLiteral("Bert@Example.org")});
            cases.append({lookup, QStringLiteral("Bert@Example.org"), QStringLiteral("Bert@Example.org")});
            // Of two spellings the one stored first, whichever look-up asks.
            cases.append({lookup, QStringLiteral("dora@example.org"), QStringLiteral("Dora@Example.org")});
            cases.append({lookup, QStringLiteral("DORA@EXAMPLE.ORG"), QStringLiteral("DORA@EXAMPLE.ORG")});
            // Only the letters A to Z are compared ignoring their case.
            cases.append({lookup, QStringLiteral("J\u00f6RG@EXAMPLE.ORG"), jorg});
            cases.append({lookup, QStringLiteral("j\u00d6rg@example.org"), kNone});
            cases.append({lookup, QStringLiteral("nobody@example.org"), kNone});
        }
        cases.append({"blocked senders", QStringLiteral("BLOCKED@Example.org"), QStringLiteral("refused")});
        cases.append({"blocked senders", QStringLiteral("blocked@example.org"), QStringLiteral("refused")});
        cases.append({"blocked senders", QStringLiteral("ANNA@example.org"), QStringLiteral("passed")});
        cases.append({"blocked senders", QStringLiteral("nobody@example.org"), QStringLiteral("passed")});

        Database& db = App().DBUserProfiles;
        const auto run = [&](const Case& c, QStringList* statements) {
            for (const Lookup& lookup : lookups) {
                if (qstrcmp(lookup.name, c.lookup) != 0) continue;
                StatementTrace trace(db);
                g_trace = &trace;
                const QString found = lookup.run(c.address);
                g_trace = nullptr;
                *statements = trace.statements;
                return trace.Covers(db) ? found : QStringLiteral("the connection was opened anew");
            }
            return QStringLiteral("no such look-up");
        };

        if (madeBeforeTheIndex) {
            QVERIFY(db.Exec(QStringLiteral("DROP INDEX ProfileAddressNoCase")));
            // Without it, a look-up of an address written otherwise reads every profile.
            QStringList statements;
            QCOMPARE(run(cases.first(), &statements), cases.first().found);
            QVERIFY(!Scans(db, statements).isEmpty());
            db.Close();
            StartupTasks::CompleteProfileIndexes();
            StartupTasks::CompleteProfileIndexes();  // once added, never again
            QVERIFY(db.Open(Paths::Databases() + QStringLiteral("/UserProfiles.db"), App().DatabaseKey));
            QFile log(MyLog::LogFilePath(0));
            QVERIFY(log.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(log.readAll()).count(QStringLiteral("UserProfiles.db: 1 index(es) for the address look-ups added.")), 1);
        }

        for (const Case& c : cases) {
            QStringList statements;
            const QString found = run(c, &statements);
            const QString what = QStringLiteral("%1 of %2").arg(QLatin1String(c.lookup), c.address);
            QVERIFY2(found == c.found, qPrintable(what + QStringLiteral(": found ") + found));
            QVERIFY2(statements.filter(QStringLiteral("UserProfiles")).size() > 0, qPrintable(what));
            const QStringList scans = Scans(db, statements);
            QVERIFY2(scans.isEmpty(), qPrintable(what + QStringLiteral(": ") + scans.join(u"\n")));
        }
    }
};

QTEST_GUILESS_MAIN(AddressLookupsTest)
#include "address_lookups_test.moc"
