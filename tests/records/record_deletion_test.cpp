// Deleting records with what depends on them, all or nothing, on real encrypted files.
#include "RecordFixture.h"
#include "records/RecordWrites.h"

using namespace RecordWrites;

namespace {
QStringList Column(Database& db, const QString& sql) {
    QStringList values;
    for (const DatabaseRow& row : db.Select(sql)) values << row.Value(0).toString();
    return values;
}
const QString d = QStringLiteral("2024-03-01 09:15:00");
}  // namespace

class RecordDeletionTest : public QObject {
    Q_OBJECT
    RecordFixture* fixture = nullptr;
private Q_SLOTS:
    void initTestCase() {
        fixture = new RecordFixture;
        QVERIFY(fixture->Open());
    }
    void cleanupTestCase() { delete fixture; }
    void init() {
        for (auto [db, table] : {std::pair{&App().DBUserProfiles, "UserProfiles"}, {&App().DBMailingLists, "Lists"},
                                 {&App().DBMailingLanguages, "Languages"}, {&App().DBMailingTemplates, "Templates"},
                                 {&App().DBScheduler, "Mailings"}, {&App().DBMailArchive, "Archive"},
                                 {&App().DBMailArchive, "Extras"}})
            QVERIFY(db->Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
    }

    void archiveWithExtrasAndActiveRows() {
        for (const char* id : {"A1", "A2", "A3"})
            QVERIFY(RecordFixture::AddArchive(QString::fromLatin1(id), QString::fromLatin1(id) == u"A2" ? "ACTIVE" : "OK",
                                              QStringLiteral("USER")));
        for (const char* tag : {"A1", "A2", "A3"})
            QVERIFY(App().DBMailArchive.Exec(QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag) VALUES (?, ?)"),
                                             {QStringLiteral("x") + QLatin1String(tag), QString::fromLatin1(tag)}));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("r@x.org")));
        QStringList deleted;
        QVERIFY(DeleteArchiveRecords(App().DBMailArchive, {"A1", "A2", "A3"}, deleted, nullptr));
        QCOMPARE(deleted, (QStringList{"A1", "A3"}));
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT Identifier FROM Archive")), QStringList{"A2"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT MailingIDTag FROM Extras")), QStringList{"A2"});
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT EMailAddress FROM UserProfiles")), QStringList{"r@x.org"});
    }

    void archiveFailureKeepsEverything() {
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A1"), QStringLiteral("OK"), QStringLiteral("USER")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A2"), QStringLiteral("OK"), QStringLiteral("USER")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag) VALUES ('e', 'A2')")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral(
            "CREATE TRIGGER KeepExtras BEFORE DELETE ON Extras BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        QStringList deleted{QStringLiteral("stale")};
        QString error;
        QVERIFY(!DeleteArchiveRecords(App().DBMailArchive, {"A1", "A2"}, deleted, &error));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DROP TRIGGER KeepExtras")));
        QVERIFY(error.contains(QStringLiteral("kept")));
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT Identifier FROM Archive ORDER BY 1")), (QStringList{"A1", "A2"}));
    }

    void profilesLeaveCouponsAndRecipientLists() {
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("a@x.org")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("b@x.org")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A1"), QStringLiteral("OK"), QStringLiteral("USER"),
                                          QStringLiteral("None"), "2", "2", QString(), QStringLiteral("a@x.org|")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag, Recipient) VALUES ('e', 'A1', 'a@x.org')")));
        QVERIFY(DeleteProfiles(App().DBUserProfiles, {"a@x.org"}, nullptr));
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT EMailAddress FROM UserProfiles")), QStringList{"b@x.org"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT Recipient FROM Extras")), QStringList{"a@x.org"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT RecipientsFailed FROM Archive")), QStringList{"a@x.org|"});
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("key");
        QTest::newRow("last row") << QStringList{"News"} << "News";
        QTest::newRow("empty key") << QStringList{"News", "Offers"} << "";
        QTest::newRow("no such row") << QStringList{"News", "Offers"} << "Gone";
        QTest::newRow("other letter case") << QStringList{"News", "Offers"} << "news";
    }
    void refusals() {
        QFETCH(QStringList, labels);
        QFETCH(QString, key);
        for (const QString& label : labels) {
            QVERIFY(RecordFixture::AddList(label));
            QVERIFY(RecordFixture::AddLanguage(label));
        }
        QCOMPARE(DeleteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, key, nullptr),
                 DeleteResult::Refused);
        QCOMPARE(DeleteLanguage(App().DBMailingLanguages, App().DBUserProfiles, App().DBScheduler, key,
                                labels.constFirst() == key ? labels.constLast() : labels.constFirst(), nullptr),
                 DeleteResult::Refused);
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT count(*) FROM Lists")), QStringList{QString::number(labels.size())});
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT count(*) FROM Languages")), QStringList{QString::number(labels.size())});
    }

    void listDeletionRemovesWholeEntries() {
        for (const char* label : {"A", "B", "C", "News", "Newsletter"}) QVERIFY(RecordFixture::AddList(QString::fromLatin1(label)));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("abc@x.org"), "A,OK," + d + "|B,OPTIN," + d + "|C,OPTOUT," + d + "|"));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("twice@x.org"), "B,OK," + d + "|A,OK," + d + "|B,OPTOUT," + d + "|"));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("only@x.org"), "B,OK," + d + "|"));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("news@x.org"), "Newsletter,OK," + d + "|News,OK," + d + "|"));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("B")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("A")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("X"), QStringLiteral("OK"), QStringLiteral("USER")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("UPDATE Archive SET TargetList = 'B'")));
        QCOMPARE(DeleteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, QStringLiteral("B"), nullptr),
                 DeleteResult::Deleted);
        auto subs = [](const char* a) {
            return App().DBUserProfiles.SelectValue(QStringLiteral("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?"),
                                                    {QString::fromLatin1(a)}).toString();
        };
        QCOMPARE(subs("abc@x.org"), "A,OK," + d + "|C,OPTOUT," + d + "|");
        QCOMPARE(subs("twice@x.org"), "A,OK," + d + "|");
        QCOMPARE(subs("only@x.org"), QString());
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Identifier FROM Mailings")), QStringList{"S2"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT TargetList FROM Archive")), QStringList{"B"});
        QCOMPARE(DeleteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, QStringLiteral("News"), nullptr),
                 DeleteResult::Deleted);
        QCOMPARE(subs("news@x.org"), "Newsletter,OK," + d + "|");
    }

    void listDeletionIsAllOrNothing() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("A")) && RecordFixture::AddList(QStringLiteral("B")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p@x.org"), "B,OK," + d + "|"));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("B")));
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral(
            "CREATE TRIGGER Keep BEFORE UPDATE ON UserProfiles BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        QString error;
        QCOMPARE(DeleteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, QStringLiteral("B"), &error),
                 DeleteResult::Failed);
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("DROP TRIGGER Keep")));
        QVERIFY(error.contains(QStringLiteral("kept")));
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists ORDER BY 1")), (QStringList{"A", "B"}));
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Identifier FROM Mailings")), QStringList{"S1"});
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT SubscribedLists FROM UserProfiles")),
                 QStringList{"B,OK," + d + "|"});
    }

    void languageDeletionMovesEverything_data() {
        QTest::addColumn<bool>("wasDefault");
        QTest::newRow("default") << true;
        QTest::newRow("not default") << false;
    }
    void languageDeletionMovesEverything() {
        QFETCH(bool, wasDefault);
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), wasDefault));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("German")));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("French"), !wasDefault));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("a@x.org"), QString(), QStringLiteral("OK"), 100, "A", "B", QStringLiteral("English")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("b@x.org"), QString(), QStringLiteral("OK"), 100, "A", "B", QStringLiteral("French")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("News"), QStringLiteral("English")));
        QCOMPARE(DeleteLanguage(App().DBMailingLanguages, App().DBUserProfiles, App().DBScheduler, QStringLiteral("English"),
                                QStringLiteral("German"), nullptr),
                 DeleteResult::Deleted);
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT Label || DefaultLanguage FROM Languages ORDER BY Label")),
                 (wasDefault ? QStringList{"FrenchFALSE", "GermanTRUE"} : QStringList{"FrenchTRUE", "GermanFALSE"}));
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT Language FROM UserProfiles ORDER BY EMailAddress")),
                 (QStringList{"German", "French"}));
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Language FROM Mailings")), QStringList{"German"});
    }

    void rowByKey() {
        QVERIFY(RecordFixture::AddTemplate(QStringLiteral("One")) && RecordFixture::AddTemplate(QStringLiteral("Two")));
        bool removed = false;
        QVERIFY(DeleteRow(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), QStringLiteral("Two"), removed, nullptr));
        QVERIFY(removed);
        QVERIFY(DeleteRow(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), QStringLiteral("Two"), removed, nullptr));
        QVERIFY(!removed);
        QCOMPARE(Column(App().DBMailingTemplates, QStringLiteral("SELECT Label FROM Templates")), QStringList{"One"});
    }
};

QTEST_MAIN(RecordDeletionTest)
#include "record_deletion_test.moc"
