/*
 * Prepares the four database files and the settings that a mail test starts from, and offers
 * helpers that insert single rows. All of it works on the connections and settings of the one
 * App() object, so two instances alive at once would share and close the same connections. Open()
 * has to succeed before the Add functions can store anything; ResetSettings() needs no database
 * and can be repeated between tests. Failures come back as false, for the test to check.
 */
#pragma once
// Real encrypted database files for the mail tests: the files that mail building
// reads are created in a temporary home, opened on the application object's
// connections and emptied of their sample rows; the settings that mail building reads
// get their built-in defaults.
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "storage/DatabaseCreation.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QDir>

class MailDatabases {
public:
    MailDatabases() = default;
    // The body runs before the member home is destroyed, so the files are closed while their
    // folder is still in place. It goes through all four connections, even if Open() stopped
    // halfway.
    ~MailDatabases() {
        for (Database* db : Connections()) db->Close();
    }

    // Stops at the first step that fails and returns false; connections opened up to then stay
    // open until the destructor.
    bool Open() {
        QDir().mkpath(Paths::Databases());
        // Code that takes the key from App() gets the same one the files are created with below.
        App().DatabaseKey = BuiltinKey();
        const QList<QPair<QString, Database*>> files = {
            {QStringLiteral("UserProfiles.db"), &App().DBUserProfiles},
            {QStringLiteral("MailingLists.db"), &App().DBMailingLists},
            {QStringLiteral("MailingLanguages.db"), &App().DBMailingLanguages},
            {QStringLiteral("MailArchive.db"), &App().DBMailArchive},
        };
        for (const auto& [name, db] : files) {
            const QString path = Paths::Databases() + u'/' + name;
            if (!CreateDatabase(name, path, BuiltinKey())) return false;
            if (!db->Open(path, BuiltinKey())) return false;
        }
        // Profile statements go through ProfileRowsByHand, here and in AddProfile; the other three
        // files take theirs through Exec of their own connection.
        for (const char* table : {"UserProfiles"})
            if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)))) return false;
        if (!App().DBMailingLists.Exec(QStringLiteral("DELETE FROM Lists"))) return false;
        if (!App().DBMailingLanguages.Exec(QStringLiteral("DELETE FROM Languages"))) return false;
        if (!App().DBMailArchive.Exec(QStringLiteral("DELETE FROM Archive; DELETE FROM Extras; DELETE FROM CommandMails")))
            return false;
        ResetSettings();
        return true;
    }

    // Sets only the keys named here. A key that a test adds beyond these keeps its value, while a
    // listed key that a test removed comes back.
    static void ResetSettings() {
        Dictionary& c = App().ConfigDetails;
        // The list blanks MailFromAddress too, so the line that sets the sender has to stay after
        // this loop.
        for (const char* key : {"AdminEMailAddress", "SystemMailAccountAddress", "MailFromAddress",
                                "MailReplyToAddress", "MailSenderName", "MailOrganization", "CustomMessageHeaders"})
            c[QString::fromLatin1(key)] = QString();
        // A message needs a sender; tests of the sender rules set their own.
        c[QStringLiteral("MailFromAddress")] = QStringLiteral("sender@example.org");
        c[QStringLiteral("MailPriority")] = 1;
        c[QStringLiteral("CouponCodeStyle")] = 0;
        for (int n = 1; n <= 6; ++n) c[QStringLiteral("CustomField%1InternalUseFlag").arg(n)] = true;
    }

    // The quality is a QVariant so that a test can store what a plain number could not express,
    // such as null, an empty text or "abc". The custom fields and both dates are the same in every
    // row.
    static bool AddProfile(const QString& address, const QString& first, const QString& last,
                           const QString& subscriptions, const QString& language = QStringLiteral("English"),
                           const QVariant& quality = 50, const QString& salutation = QStringLiteral("Mr")) {
        return ProfileRowsByHand::Exec(App().DBUserProfiles, 
            QStringLiteral("INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, CustomField1, "
                           "CustomField2, CustomField3, CustomField4, CustomField5, CustomField6, SubscribedLists, "
                           "Language, ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                           "VALUES (?, ?, ?, ?, 'c1', 'c2', 'c3', 'c4', 'c5', 'c6', ?, ?, 'OK', ?, "
                           "'2024-01-02 03:04:05', '2024-05-06 07:08:09')"),
            {address, salutation, first, last, subscriptions, language, quality});
    }

    // The flag is stored as the text TRUE or FALSE, not as a number.
    static bool AddList(const QString& label, const QString& description, bool internal = false) {
        return App().DBMailingLists.Exec(
            QStringLiteral("INSERT INTO Lists (Label, Description, InternalList) VALUES (?, ?, ?)"),
            {label, description, internal ? QStringLiteral("TRUE") : QStringLiteral("FALSE")});
    }

    // The default flag is the second parameter but the last bound value, after both messages. An
    // earlier default row is not cleared here.
    static bool AddLanguage(const QString& label, bool isDefault, const QString& noProfile,
                            const QString& illogical) {
        return App().DBMailingLanguages.Exec(
            QStringLiteral("INSERT INTO Languages (Label, NoProfileFoundMessage, IllogicalActionMessage, "
                           "DefaultLanguage) VALUES (?, ?, ?, ?)"),
            {label, noProfile, illogical, isDefault ? QStringLiteral("TRUE") : QStringLiteral("FALSE")});
    }

    TestHome home;

private:
    // Repeats the connections that Open() uses; a file added there needs its connection here as
    // well, or it stays open at the end.
    static QList<Database*> Connections() {
        return {&App().DBUserProfiles, &App().DBMailingLists, &App().DBMailingLanguages, &App().DBMailArchive};
    }
};
