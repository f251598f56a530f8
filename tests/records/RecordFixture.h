#pragma once
// Real encrypted database files in a temporary home, opened on the application
// object's connections and emptied of their sample rows, with the main window shown
// offscreen: the fixture of the record list and record display tests and benchmark.
#include "mainwindow/WMain.h"
#include "pages/RecordPages.h"
#include "pages/SaveInSteps.h"
#include "platform/BuiltinKey.h"
#include "database/AsideCommit.h"
#include "codecs/PackedContainer.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseCreation.h"
#include "records/ListPrefetch.h"
#include "records/RecordWrites.h"
#include "profilewrites/ProfileWrites.h"
#include "storage/MyLog.h"
#include "support/ProfileRowsByHand.h"
#include "support/TestHome.h"
#include "support/TestTime.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

// A change as the pages make it: its commit waits for the disk on a worker and its end is
// told on this thread (RecordWrites::CommitAside for RecordWrites' changes of several statements,
// AsideCommit for a page's deletion).
struct AsideChange {
    RecordWrites::UnitRunner Runner() { return RecordWrites::CommitAside(Ended(), nullptr); }
    // Runs writes as a record page's deletion runs them: false (error: why) when they failed
    // and were rolled back; otherwise whether they are committed and on the disk.
    bool Run(Database& db, const std::function<bool()>& writes, QString* error) {
        QString failure, written;
        const auto kept = [&] {
            if (writes()) return true;
            written = db.ErrorMessage();  // the failed write's own, before the rollback (as the page keeps it)
            return false;
        };
        if (!AsideCommit::Start(db, kept, Ended(), nullptr, &failure)) {
            if (error) *error = written.isEmpty() ? failure : written;
            return false;
        }
        return Committed();
    }
    // Until the end is told: whether the change is committed and on the disk.
    bool Committed() { return QTest::qWaitFor([this] { return m_end->told; }, TestBudget(10000)) && m_end->committed; }

private:
    struct End {
        bool told = false;
        bool committed = false;
    };
    // (shared: an end told after the change object went finds its own)
    std::shared_ptr<End> m_end = std::make_shared<End>();
    AsideCommit::Ended Ended() {
        return [end = m_end](bool ok, const QString&) {
            end->told = true;
            end->committed = ok;
        };
    }
};

class RecordFixture {
public:
    RecordFixture() = default;
    ~RecordFixture() {
        delete window;
        for (Database* db : Connections()) db->Close();
    }

    static QList<Database*> Connections() {
        return {&App().DBUserProfiles, &App().DBMailingLists, &App().DBMailingLanguages,
                &App().DBMailingTemplates, &App().DBMailArchive, &App().DBScheduler};
    }

    // The program's six database files made with their sample rows and opened on the
    // application object's connections with the built-in key.
    static bool OpenDatabaseFiles() {
        QDir().mkpath(Paths::Databases());
        App().DatabaseKey = BuiltinKey();
        const QList<QPair<QString, Database*>> files = {
            {QStringLiteral("UserProfiles.db"), &App().DBUserProfiles},
            {QStringLiteral("MailingLists.db"), &App().DBMailingLists},
            {QStringLiteral("MailingLanguages.db"), &App().DBMailingLanguages},
            {QStringLiteral("MailingTemplates.db"), &App().DBMailingTemplates},
            {QStringLiteral("MailArchive.db"), &App().DBMailArchive},
            {QStringLiteral("Scheduler.db"), &App().DBScheduler}};
        for (const auto& [name, db] : files) {
            const QString path = Paths::Databases() + u'/' + name;
            if (!CreateDatabase(name, path, BuiltinKey()) || !db->Open(path, BuiltinKey())) return false;
        }
        return true;
    }

    // Databases made and emptied, work folders made, the window shown.
    bool Open() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (const char* folder : {"NewMailing/Attachments", "CurrentArchive/Attachments", "CurrentTemplate/Attachments",
                                   "CurrentScheduledMailing/Attachments", "Temporary"})
            QDir().mkpath(Paths::Workspace() + u'/' + QLatin1String(folder));
        MyLog::Rotate();
        if (!OpenDatabaseFiles()) return false;
        if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")) ||
            !App().DBMailingLists.Exec(QStringLiteral("DELETE FROM Lists")) ||
            !App().DBMailingLanguages.Exec(QStringLiteral("DELETE FROM Languages")) ||
            !App().DBMailingTemplates.Exec(QStringLiteral("DELETE FROM Templates")) ||
            !App().DBMailArchive.Exec(QStringLiteral("DELETE FROM Archive")) ||
            !App().DBScheduler.Exec(QStringLiteral("DELETE FROM Mailings")))
            return false;
        window = WMain::instance();
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    const WMainControls& ui() const { return window->ui(); }

    // The profile list is read aside at every length: true once the rows of the last read
    // have arrived and are shown (no read of them is awaited any more). A benchmark's list of
    // a million profiles takes longer than a test's few: it gives a budget of its own.
    static bool ProfileListRead(int budgetMs = 10000) {
        return QTest::qWaitFor([] { return !ListPrefetch::ProfilesAwaited(); }, TestBudget(budgetMs));
    }

    // ---- Rows --------------------------------------------------------------------------
    static bool AddProfile(const QString& address, const QString& subscriptions = QString(),
                           const QString& status = QStringLiteral("OK"), int quality = 100,
                           const QString& first = QStringLiteral("Ann"), const QString& last = QStringLiteral("Lee"),
                           const QString& language = QStringLiteral("English"),
                           const QString& updated = QStringLiteral("2024-05-06 07:08:09")) {
        return ProfileWrites::Insert(App().DBUserProfiles,
                                     {address, QStringLiteral("Ms"), first, last,
                                      {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                       QStringLiteral("c4"), QStringLiteral("c5"), QStringLiteral("c6")},
                                      subscriptions, language, status, qint64(quality),
                                      QStringLiteral("2024-01-02 03:04:05"), updated});
    }
    static bool AddList(const QString& label, const QString& description = QStringLiteral("About it"),
                        bool internal = false, bool welcome = false) {
        return App().DBMailingLists.Exec(
            QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, SendWelcomeMail, SendGoodbyeMail, "
                           "RequireOptOut, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, 'FALSE', 'TRUE', "
                           "'2024-01-01 00:00:00', '2024-01-01 00:00:00')"),
            {label, description, Flag(internal), Flag(welcome)});
    }
    static bool AddLanguage(const QString& label, bool isDefault = false) {
        return App().DBMailingLanguages.Exec(
            QStringLiteral("INSERT INTO Languages (Label, OptInSubject, OptInMessageBody, WelcomeSubject, "
                           "IllogicalActionMessage, DefaultLanguage) VALUES (?, ?, ?, 'Welcome', 'Illogical', ?)"),
            {label, label + QStringLiteral(" opt-in"), QStringLiteral("Body of ") + label, Flag(isDefault)});
    }
    static bool AddTemplate(const QString& label, const QVariant& attachments = QStringLiteral("None"),
                            const QString& subject = QStringLiteral("Subject")) {
        return App().DBMailingTemplates.Exec(
            QStringLiteral("INSERT INTO Templates (Label, Subject, MessageBodyText, MessageBodyHTML, Attachments, "
                           "AdditionDate, UpdateDate) VALUES (?, ?, 'Text body', '<p>HTML</p>', ?, "
                           "'2024-01-01 00:00:00', '2024-01-01 00:00:00')"),
            {label, subject, attachments});
    }
    static bool AddArchive(const QString& identifier, const QString& status, const QString& origin,
                           const QVariant& attachments = QStringLiteral("None"), const QString& total = "200",
                           const QString& sent = "50", const QString& pending = QString(),
                           const QString& failed = QString()) {
        return App().DBMailArchive.Exec(
            QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, "
                           "TargetList, Language, MailsTotal, MailsSent, MailingOrigin, MailingStatus, "
                           "RecipientsPending, RecipientsSuccess, RecipientsFailed, AdditionDate) VALUES "
                           "(?, 'Subject', 'Text', '<p>HTML</p>', ?, 'News', 'English', ?, ?, ?, ?, ?, '', ?, "
                           "'2024-03-04 05:06:07')"),
            {identifier, attachments, total, sent, origin, status, pending, failed});
    }
    static bool AddScheduled(const QString& identifier, const QString& timeCode,
                             const QVariant& attachments = QStringLiteral("None"),
                             const QString& list = QStringLiteral("News"),
                             const QString& language = QStringLiteral("English")) {
        return App().DBScheduler.Exec(
            QStringLiteral("INSERT INTO Mailings (Identifier, TimeCode, Subject, MessageBodyText, MessageBodyHTML, "
                           "TargetList, Language, Attachments, AdditionDate, UpdateDate) VALUES "
                           "(?, ?, ?, 'Text', '<p>HTML</p>', ?, ?, ?, '2024-01-01 00:00:00', '2024-01-01 00:00:00')"),
            {identifier, timeCode, QStringLiteral("Subject ") + identifier, list, language, attachments});
    }
    static QVariant Flag(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

    // A packed container of files given as name and size.
    static QByteArray Packed(const QList<QPair<QString, int>>& files) {
        QList<PackedContainer::Entry> entries;
        for (const auto& [name, size] : files) entries.append({name, QByteArray(size, 'x')});
        return PackedContainer::Pack(entries).value_or(QByteArray());
    }

    // ---- State ---------------------------------------------------------------------------
    static QStringList Column(const QTableView* list, int column) {
        QStringList texts;
        for (int row = 0; row < RecordPages::RowCount(list); ++row) texts << RecordPages::CellText(list, row, column);
        return texts;
    }
    static QStringList PopupEntries(const PopupMenu* popup) {
        QStringList entries;
        for (int i = 0; i < popup->count(); ++i)
            entries << (popup->itemData(i, Qt::AccessibleDescriptionRole).toString() == u"separator"
                            ? QStringLiteral("-")
                            : popup->itemText(i));
        return entries;
    }
    static QStringList FolderNames(const QString& relative) {
        return QDir(Paths::Workspace() + u'/' + relative)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The "Error" lines of the log written so far.
    static QStringList ErrorLines() {
        QStringList lines;
        for (const QString& line : ReadTextFile(MyLog::LogFilePath(0)).split(u'\n'))
            if (line.contains(QStringLiteral(" | Error | "))) lines << line;
        return lines;
    }
    QVariant Status(const char* key) const { return window->DBStatus.value(QString::fromLatin1(key)); }

    // A list task (a deletion, a relabel, a merge...) as the pages run it: in steps by their
    // driver (SaveInSteps), until its end is told; what it told, or why it did not begin.
    static SaveInSteps::Outcome RunInSteps(const ListSubscriptionTask& task) {
        SaveInSteps steps(nullptr);
        std::optional<SaveInSteps::Outcome> told;
        SaveInSteps::Outcome outcome;
        outcome.task = task;
        if (!steps.Start(task, nullptr, {}, SaveInSteps::ToldOutcome([&told](const SaveInSteps::Outcome& end) { told = end; }),
                         &outcome.error))
            return outcome;
        if (!QTest::qWaitFor([&told] { return told.has_value(); }, TestBudget(600000))) {
            steps.Stop();
            outcome.error = QStringLiteral("the run did not end");
            return outcome;
        }
        return *told;
    }

    TestHome home;
    WMain* window = nullptr;
};
