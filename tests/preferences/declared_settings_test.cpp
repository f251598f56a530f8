// A number setting stored out of its range reads as its declaration says, for every
// reader alike: the typed accessor, the code that acts on it, and the preferences
// pop-up that shows it. Most read as their built-in default; the backup interval counts
// as 0 days (a backup at every quit) and the archive clean-up deletes nothing, and their
// pop-ups select no row. The value is written into the real settings file and loaded
// from there, as a damaged or hand-edited file would bring it.
#include "preferences/PreferencesFixture.h"
#include "mail/CouponCodes.h"
#include "mail/MailServerSetup.h"
#include "sending/RecipientMessage.h"
#include "mail/OutgoingMessage.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/DateTimes.h"
#include "transport/MailTransport.h"
#include "platform/Paths.h"
#include "preferencerules/OptionValues.h"
#include "settings/Settings.h"
#include "storage/ArchiveMaintenance.h"
#include "support/ArchiveCleanupSteps.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>

using namespace PreferencesFixture;

namespace {
const QDateTime kNow(QDate(2024, 6, 15), QTime(12, 0, 0));

// What the code that acts on a setting makes of it; a failed check is a QVERIFY inside.
using Acting = std::function<void()>;

struct Case {
    const char* name;
    const NumberSetting* setting;
    QString stored;  // as the settings file holds it
    qint64 reads;    // what the typed accessor gives
    PopupMenu* (*popup)(WManageConfiguration*);
    int shownRow;    // the row the pop-up selects (-1: none)
    Acting acting;
};

// A real database file of the home, made and opened on `db`.
bool OpenDatabase(const QString& name, Database& db) {
    QDir().mkpath(Paths::Databases());
    const QString path = DatabaseSchema::FilePath(name);
    return CreateDatabase(name, path, BuiltinKey()) && db.Open(path, BuiltinKey());
}

// The archive on App().DBMailArchive, with one finished mailing of 60 and one of 100 days.
bool OpenArchiveWithTwoMailings() {
    Database& db = App().DBMailArchive;
    return OpenDatabase("MailArchive.db", db) && db.Exec("DELETE FROM Archive; DELETE FROM Extras;") &&
           db.Exec("INSERT INTO Archive (Identifier, Subject, MailingStatus, AdditionDate) VALUES (?, ?, 'OK', ?)",
                   {"sixty", "S", SqlDateTime(kNow.addDays(-60))}) &&
           db.Exec("INSERT INTO Archive (Identifier, Subject, MailingStatus, AdditionDate) VALUES (?, ?, 'OK', ?)",
                   {"hundred", "S", SqlDateTime(kNow.addDays(-100))});
}

const QList<Case>& Cases() {
    static const QList<Case> cases{
        {"coupon code style", &DeclaredSetting::CouponCodeStyle, "3", 0,
         [](WManageConfiguration* w) { return w->appearance().PMCouponCodeStyle; }, 0,
         [] {
             // Four digits, the default style, rather than no code at all.
             static const QRegularExpression fourDigits(QStringLiteral("^[1-9][0-9]{3}$"));
             QVERIFY2(fourDigits.match(CreateCouponCode()).hasMatch(), qPrintable(CreateCouponCode()));
             QVERIFY(fourDigits.match(CreateCouponCode(QSet<QString>{})).hasMatch());
         }},
        {"mail priority", &DeclaredSetting::MailPriority, "7", 1,
         [](WManageConfiguration* w) { return w->appearance().PMMailPriority; }, 1,
         [] {
             // Normal: no priority headers.
             QVERIFY(OpenDatabase("UserProfiles.db", App().DBUserProfiles));
             QVERIFY(OpenDatabase("MailingLists.db", App().DBMailingLists));
             QVERIFY(OpenDatabase("MailingLanguages.db", App().DBMailingLanguages));
             const OutgoingMessage built = BuildEmailMessage("x@example.org", "S", "T", "", false);
             QVERIFY2(!built.IsNull(), qPrintable(built.ErrorText()));
             const OutgoingMessage m = OutgoingMessage::Parse(built.ToBytes());
             for (Database* db : {&App().DBUserProfiles, &App().DBMailingLists, &App().DBMailingLanguages}) db->Close();
             QVERIFY(!m.Header("Message-ID").isEmpty());
             QCOMPARE(m.Header("X-Priority"), QString());
             QCOMPARE(m.Header("Importance"), QString());
         }},
        {"database backup interval", &DeclaredSetting::DatabaseBackupInterval, "5", Settings::kUnknownRow,
         [](WManageConfiguration* w) { return w->global().PMDatabaseBackupInterval; }, -1,
         [] {
             // Zero days: a backup of three days ago is no reason to wait; the next is due now.
             Settings::Set(SettingKey::LastDatabaseBackup, SqlDateTime(kNow.addDays(-3)));
             QVERIFY(QDir().mkpath(Paths::Backups()));
             for (const DatabaseFileSchema& file : DatabaseSchema::Files())
                 QVERIFY(OpenDatabase(file.fileName, DatabaseSchema::Connection(file)));
             const bool made = BackupAsAtQuit(false, kNow);
             for (Database* db : App().AllDatabases()) db->Close();
             QVERIFY2(made, qPrintable(ReadTextFile(Paths::System() + "/AppLog.dat")));
             QCOMPARE(QDir(Paths::Backups()).entryList({"*.backup1"}, QDir::Files).size(), 7);
         }},
        {"mail archive clean-up", &DeclaredSetting::MailArchiveCleanup, "-1", Settings::kUnknownRow,
         [](WManageConfiguration* w) { return w->global().PMMailArchiveCleanup; }, -1,
         [] {
             // No clean-up at all, and a warning says why: both mailings stay.
             QVERIFY(OpenArchiveWithTwoMailings());
             QVERIFY(!ArchiveCleanedUpAt(kNow));
             const auto rows = App().DBMailArchive.Select("SELECT Identifier FROM Archive ORDER BY Identifier");
             App().DBMailArchive.Close();
             QCOMPARE(rows.size(), 2);
             const QString log = ReadTextFile(Paths::System() + "/AppLog.dat");
             QVERIFY2(log.contains("| Warning | CleanupMailArchive: Unknown value of MailArchiveCleanup (-1); no clean-up."),
                      qPrintable(log));
         }},
        {"authentication period", &DeclaredSetting::RemoteListActionAuthenticationPeriod, "4", 1,
         [](WManageConfiguration* w) { return w->selfService().PMRemoteListActionAuthenticationPeriod; }, 1,
         [] { QCOMPARE(Settings::AuthenticationPeriodDays(), 7); }},
        {"self-service interval", &DeclaredSetting::SelfServiceInterval, "-600000000", 1800000000,
         [](WManageConfiguration* w) { return w->selfService().PMSelfServiceInterval; },
         OptionValues::IntervalRow(QVariant(qint64(1800000000))), [] {}},
        {"POP connection method", &DeclaredSetting::POPConnectionMethod, "5", 4,
         [](WManageConfiguration* w) { return w->server().PMPOPConnectionMethod; }, 4,
         [] { QCOMPARE(MailServerSetup::Pop3From(App().ConfigDetails).protocol, int(MailTransport::Tls12)); }},
        {"POP log-in", &DeclaredSetting::POPAuthenticationType, "2", 0,
         [](WManageConfiguration* w) { return w->server().PMPOPAuthenticationType; }, 0,
         [] { QCOMPARE(MailServerSetup::Pop3From(App().ConfigDetails).apop, 0); }},
        {"SMTP connection method", &DeclaredSetting::SMTPConnectionMethod, "6", 5,
         [](WManageConfiguration* w) { return w->server().PMSMTPConnectionMethod; }, 5,
         [] { QCOMPARE(MailServerSetup::SmtpFrom(App().ConfigDetails).protocol, int(MailTransport::Tls12)); }},
        {"SMTP connection mode", &DeclaredSetting::SMTPAuthenticationType, "-1", 0,
         [](WManageConfiguration* w) { return w->server().PMSMTPAuthenticationMethod; }, 0,
         [] {
             QCOMPARE(MailServerSetup::SmtpFrom(App().ConfigDetails).connectionMode, int(MailTransport::StartTls));
         }},
    };
    return cases;
}
}  // namespace

class DeclaredSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { CloseWithoutQuestions(); }
    void everyDeclarationHasACase();
    void outOfRangeReadsAsDeclaredEverywhere_data();
    void outOfRangeReadsAsDeclaredEverywhere();
};

// A setting declared later gets a row in the table below, or this fails.
void DeclaredSettingsTest::everyDeclarationHasACase() {
    for (const NumberSetting* setting : DeclaredSetting::kNumbers) {
        const bool covered = std::any_of(Cases().cbegin(), Cases().cend(),
                                         [&](const Case& c) { return c.setting == setting; });
        QVERIFY2(covered, qPrintable(setting->key));
        QCOMPARE(DeclaredSetting::Find(setting->key), setting);
    }
    QCOMPARE(DeclaredSetting::Find(QStringLiteral("NoSuchSetting")), nullptr);
}

void DeclaredSettingsTest::outOfRangeReadsAsDeclaredEverywhere_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < Cases().size(); ++i) QTest::newRow(Cases().at(i).name) << i;
}

void DeclaredSettingsTest::outOfRangeReadsAsDeclaredEverywhere() {
    QFETCH(int, index);
    const Case& c = Cases().at(index);
    const std::unique_ptr<TestHome> home = FreshHome();
    {
        Database settings;
        QVERIFY(settings.Open(home->File("System/AppSettings.db"), BuiltinKey()));
        QVERIFY(settings.Exec("UPDATE Configuration SET Value = ? WHERE Label = ?", {c.stored, c.setting->key}));
    }
    QVERIFY(MyIdentity::ConfigLoad());
    QCOMPARE(Settings::Text(c.setting->key), c.stored);
    FillRequired(App().ConfigDetails);

    QCOMPARE(Settings::Number(*c.setting), c.reads);
    c.acting();
    if (QTest::currentTestFailed()) return;

    Answerer answerer({});
    WManageConfiguration* window = Open();
    QVERIFY(window);
    PopupMenu* popup = c.popup(window);
    QCOMPARE(popup->currentIndex(), c.shownRow);
    // Showing a row, or none, is no edit; the setting still reads as before (the window
    // may write the default back in the stored form, as it does for the self-service interval).
    QCOMPARE(Settings::Number(*c.setting), c.reads);
    QVERIFY(!window->frame().BBSave->isEnabled());
}

QTEST_MAIN(DeclaredSettingsTest)
#include "declared_settings_test.moc"
