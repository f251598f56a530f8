// The values of every placeholder for one recipient, read from real encrypted files.
#include "sending/RecipientMessage.h"
#include "MailDatabases.h"

#include <QDate>
#include <QtTest>

// One set of databases serves the whole class: initTestCase() fills it, each test reads from it,
// and nothing is emptied in between. A test that adds a profile therefore needs an address of its
// own, and a test that changes a list has to put it back. Collect() stands for one message to one
// recipient: it reads the data first and then makes the values.
class PlaceholderValuesTest : public QObject {
    Q_OBJECT
    MailDatabases* m_db = nullptr;

    // The recipient's data read as the message's builder reads it, then the values.
    static PlaceholderValues Collect(const QString& recipient, const QString& list, const QString& coupon = {},
                                     const QString& commandError = {}, unsigned used = kAllPlaceholders) {
        RecipientData data;
        // The mask is set before the read, and the same one goes to CollectPlaceholderValues
        // below, so both steps work on one set of placeholders.
        data.used = used;
        // QVERIFY returns without a value and cannot be used in a function with a result. A failed
        // read is therefore only logged, and the comparisons in the calling test decide.
        if (!ReadRecipientData(recipient, commandError, data)) qWarning("collection failed");
        return CollectPlaceholderValues(false, recipient, list, coupon, commandError, data, used);
    }
    // Names of both kinds, data and command, so that a loop over them finds a token that has no
    // entry.
    static QStringList Vocabulary() { return GetDataPlaceholders() + GetCommandPlaceholders(); }

private Q_SLOTS:
    // The order matters: the rows can be added only once the databases are open. The rows differ
    // in the one property that a later test looks at.
    void initTestCase() {
        m_db = new MailDatabases;
        QVERIFY(m_db->Open());
        // The last two texts come back as values: the first as the profile summary of an unknown
        // address, the second as <.CommandErrors> when no error text is handed in.
        QVERIFY(MailDatabases::AddLanguage("English", true, "No profile found.", "That makes no sense."));
        QVERIFY(MailDatabases::AddLanguage("Deutsch", false, "Kein Profil.", "Unlogisch."));
        QVERIFY(MailDatabases::AddList("A", "List A"));
        QVERIFY(MailDatabases::AddList("B", "List B"));
        QVERIFY(MailDatabases::AddList("C", "List C"));
        // The extra flag makes the list internal: <.SubscribedLists> still names it, but the
        // profile summary leaves it out.
        QVERIFY(MailDatabases::AddList("Hidden", "Internal", true));
        // The apostrophe would end a string literal if the label were pasted into an SQL text;
        // noProfile() looks this list up.
        QVERIFY(MailDatabases::AddList("O'Brien", "Apostrophe"));
        // Entries have the form label,state,date-time and are closed by a bar. A stands here twice
        // on purpose: both entries show in the list names, but the later one gives the join date.
        // The empty last argument is the salutation.
        QVERIFY(MailDatabases::AddProfile("anna@example.org", "Anna", "Meier",
                                          "A,OK,2023-01-02 03:04:05|B,OPTOUT,2023-02-03 04:05:06|Hidden,OK,2023-03-04 "
                                          "05:06:07|C,OPTIN,2023-04-05 06:07:08|A,OK,2023-05-06 07:08:09|",
                                          "Deutsch", 50, ""));
        QVERIFY(MailDatabases::AddProfile("empty@example.org", "E", "F", ""));
        // No language row is added under this name, which is the case languageWithoutRow() needs.
        QVERIFY(MailDatabases::AddProfile("gone@example.org", "G", "H", "", "Klingon"));
    }
    void cleanupTestCase() { delete m_db; }
    // QtTest calls this before each test function and before each data row, so settings made in
    // one test do not reach the next.
    void init() { MailDatabases::ResetSettings(); }

    // With true as first argument nothing of the recipient shows: each token gets its own name
    // plus "Okay", for example <.CouponCode> becomes "<.CouponCode>Okay" although the coupon 1234
    // is passed. An empty RecipientData is enough, as no read comes before.
    void preview() {
        App().ConfigDetails["AdminEMailAddress"] = "admin@example.org";
        const PlaceholderValues v = CollectPlaceholderValues(true, "anna@example.org", "A", "1234", {}, RecipientData());
        // The loop below finds a missing or wrong token; only the count finds an entry that the
        // vocabulary does not name. A new placeholder changes this number here and in three other
        // tests.
        QCOMPARE(v.Count(), 41);
        for (const QString& token : Vocabulary()) QCOMPARE(v.Value(token), token + "Okay");
    }

    void profileValues() {
        App().ConfigDetails["AdminEMailAddress"] = "admin@example.org";
        App().ConfigDetails["SystemMailAccountAddress"] = "system@example.org";
        // The day of the call: the one before it or the one after it, should midnight fall between.
        const QString dayBefore = QDate::currentDate().toString("yyyy-MM-dd");
        const PlaceholderValues v = Collect("anna@example.org", "A", "4711");
        const QString dayAfter = QDate::currentDate().toString("yyyy-MM-dd");
        for (const QString& token : Vocabulary()) QVERIFY2(v.Contains(token), qPrintable(token));
        QCOMPARE(v.Count(), 41);
        QCOMPARE(v.Value(u"<.EMailAddress>"), QStringLiteral("anna@example.org"));
        QCOMPARE(v.Value(u"<.CustomField3>"), QStringLiteral("c3"));
        QCOMPARE(v.Value(u"<.Language>"), QStringLiteral("Deutsch"));
        QCOMPARE(v.Value(u"<.ProfileJoinDate>"), QStringLiteral("2024-01-02"));
        QCOMPARE(v.Value(u"<.ProfileLastUpdateDateTime>"), QStringLiteral("2024-05-06 07:08:09"));
        // The names keep the order of the entries, duplicates included, and internal lists are not
        // filtered out.
        QCOMPARE(v.Value(u"<.SubscribedLists>"), QStringLiteral("A, Hidden, A"));
        QCOMPARE(v.Value(u"<.OptInLists>"), QStringLiteral("C"));
        QCOMPARE(v.Value(u"<.OptOutLists>"), QStringLiteral("B"));
        QCOMPARE(v.Value(u"<.ListJoinDate>"), QStringLiteral("2023-05-06"));  // the later entry
        QCOMPARE(v.Value(u"<.ListLabel>"), QStringLiteral("A"));
        QCOMPARE(v.Value(u"<.ListDescription>"), QStringLiteral("List A"));
        QCOMPARE(v.Value(u"<.CouponCode>"), QStringLiteral("4711"));
        QCOMPARE(v.Value(u"<.AdminEMailAddress>"), QStringLiteral("admin@example.org"));
        QVERIFY2(v.Value(u"<.SQLDate>") == dayBefore || v.Value(u"<.SQLDate>") == dayAfter,
                 qPrintable(v.Value(u"<.SQLDate>")));
        // No error text was handed in, so the stored text in the recipient's language, Deutsch,
        // takes its place.
        QCOMPARE(v.Value(u"<.CommandErrors>"), QStringLiteral("Unlogisch."));
        // Empty salutation: the name line begins with a blank; internal list has no line.
        QCOMPARE(v.Value(u"<.BasicProfileText>"),
                 QStringLiteral("anna@example.org\n\n Anna Meier\n\n\u2714 A: List A\n\u2714 A: List A\n"
                                "\u2026 C: List C\n\u2718 B: List B\n"));
        // The same summary as the text, with blanks inside names as &nbsp; and the marks as
        // decimal entities: 10004 is the U+2714 of the text version.
        QVERIFY(v.Value(u"<.BasicProfileHTML>").startsWith("<br>\n<b><u>anna@example.org</u></b><br>\n<br>\n&nbsp;<b>Anna&nbsp;Meier</b><br>\n<br>\n&#10004;&nbsp;<b>A</b>:&nbsp;List A<br>\n"));
        QVERIFY(!v.Value(u"<.BasicProfileHTML>").contains("Hidden"));
    }

    // A custom field gets a line in the summary only when its internal-use flag is off. Fields 2
    // and 5 are switched off here, so c2 and c5 appear and no other field does.
    void customFieldsInSummary() {
        // One flag is a string and the next a real bool, as a setting may hold either; both must
        // count as off.
        App().ConfigDetails["CustomField2InternalUseFlag"] = "False";
        App().ConfigDetails["CustomField5InternalUseFlag"] = false;
        const PlaceholderValues v = Collect("empty@example.org", "");
        QCOMPARE(v.Value(u"<.BasicProfileText>"),
                 QStringLiteral("empty@example.org\n\nMr E F\n\n  \u2192 c2\n  \u2192 c5\n\n"));
        QVERIFY(v.Value(u"<.BasicProfileHTML>").endsWith("&nbsp;&nbsp;&#8594;&nbsp;c5<br>\n\n<br>\n"));
        // An empty list label is valid input: the values about the list are empty, not missing,
        // and no error is reported.
        QCOMPARE(v.Value(u"<.ListJoinDate>"), QString());
        QCOMPARE(v.Value(u"<.ListLabel>"), QString());
        QCOMPARE(v.Value(u"<.SubscribedLists>"), QString());
        QCOMPARE(v.Value(u"<.CouponCode>"), QString());
        QCOMPARE(v.Value(u"<.CommandErrors>"), QStringLiteral("That makes no sense."));
    }

    // For an unknown address the values fall back one by one: the address is empty and not echoed,
    // the language is English, and the dates are fixed ones from 1900 instead of empty strings.
    // The list is looked up independently of the profile, so its description is still there.
    void noProfile() {
        const PlaceholderValues v = Collect("nobody@example.org", "O'Brien");
        QCOMPARE(v.Count(), 41);
        QCOMPARE(v.Value(u"<.EMailAddress>"), QString());
        QCOMPARE(v.Value(u"<.Language>"), QStringLiteral("English"));
        QCOMPARE(v.Value(u"<.ProfileJoinDate>"), QStringLiteral("1900-01-01"));
        QCOMPARE(v.Value(u"<.ProfileLastUpdateDateTime>"), QStringLiteral("1900-01-01 00:00:00"));
        QCOMPARE(v.Value(u"<.BasicProfileText>"), QStringLiteral("No profile found.\n"));
        QCOMPARE(v.Value(u"<.BasicProfileHTML>"), QStringLiteral("<b>No profile found.</b><br>\n"));
        QCOMPARE(v.Value(u"<.ListDescription>"), QStringLiteral("Apostrophe"));
        // Only the presence of the entry is fixed here, not its value.
        QVERIFY(v.Contains(u"<.ListJoinDate>"));
        QCOMPARE(v.Value(u"<.CommandErrors>"), QStringLiteral("That makes no sense."));
    }

    // Only well-formed entries (a known state and a date-time) name a list or give a join date.
    void malformedSubscriptionEntries_data() {
        QTest::addColumn<QString>("subscriptions");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("optIn");
        QTest::addColumn<QString>("joinDate");
        QTest::addColumn<QString>("listLines");
        // The first A entry has no readable date and B has an unknown state, so both are dropped.
        // The second A entry counts, which leaves A named once, with 2023-06-07 as join date.
        QTest::newRow("mixed") << "A,OK,yesterday|B,MAYBE,2023-01-01 00:00:00|C,OPTIN,2023-07-08 09:10:11|"
                                  "A,OK,2023-06-07 08:09:10|"
                               << "A" << "C" << "2023-06-07" << "\u2714 A: List A\n\u2026 C: List C\n";
        // The last entry differs from a good one only in the lower-case "ok": states are matched
        // with their case.
        QTest::newRow("none well-formed") << "A,OK,soon|B,MAYBE,2023-01-01 00:00:00|A,ok,2023-01-01 00:00:00|"
                                          << "" << "" << "" << "";
        // Month and day need two digits; 2023-1-5 makes the entry malformed, although a person
        // could read it.
        QTest::newRow("short date") << "A,OK,2023-1-5 10:00:00|" << "" << "" << "" << "";
    }
    void malformedSubscriptionEntries() {
        QFETCH(QString, subscriptions);
        QFETCH(QString, ok);
        QFETCH(QString, optIn);
        QFETCH(QString, joinDate);
        QFETCH(QString, listLines);
        const QString address = QStringLiteral("%1@malformed.example.org").arg(QTest::currentDataTag()).remove(u' ');
        QVERIFY(MailDatabases::AddProfile(address, "M", "N", subscriptions));
        const PlaceholderValues v = Collect(address, "A");
        QCOMPARE(v.Value(u"<.SubscribedLists>"), ok);
        QCOMPARE(v.Value(u"<.OptInLists>"), optIn);
        QCOMPARE(v.Value(u"<.OptOutLists>"), QString());
        QCOMPARE(v.Value(u"<.ListJoinDate>"), joinDate);
        QCOMPARE(v.Value(u"<.BasicProfileText>"), address + QStringLiteral("\n\nMr M N\n\n") + listLines);
    }

    void addressIgnoringCase() {
        QCOMPARE(Collect("ANNA@Example.org", "").Value(u"<.FirstName>"), QStringLiteral("Anna"));
    }

    // There is no fallback to the English text when the profile's language has no row: the value
    // is empty. An error text handed in by the caller is used whatever the language.
    void languageWithoutRow() {
        QCOMPARE(Collect("gone@example.org", "").Value(u"<.CommandErrors>"), QString());
        QCOMPARE(Collect("gone@example.org", "", "", "Bad command").Value(u"<.CommandErrors>"),
                 QStringLiteral("Bad command"));
    }

    // A command subject is "#!" followed by the Base64 form of the command, with the list label
    // between stars. Without a list the label's place stays empty, which leaves three stars in a
    // row at the end.
    void commandLinks() {
        App().ConfigDetails["SystemMailAccountAddress"] = "self+service@example.org";
        const PlaceholderValues a = Collect("anna@example.org", "A");
        const PlaceholderValues b = Collect("anna@example.org", "B");
        // Spelled out by hand, while the checks below use CommandMailSubject; a change of the
        // format in that function is noticed only here.
        QCOMPARE(a.Value(u"<.RemoveFromListSubject>"), QStringLiteral("#!") + QString::fromLatin1(QByteArray("*RemoveFromList*A**").toBase64()));
        QCOMPARE(a.Value(u"<.OptInConfirmSubject>"), CommandMailSubject("*ConfirmOptIn*A**"));
        QCOMPARE(a.Value(u"<.OptOutConfirmSubject>"), CommandMailSubject("*ConfirmOptOut*A**"));
        // This command concerns the profile and not a list, so the chosen list must not change the
        // link.
        QCOMPARE(a.Value(u"<.ShowProfileLink>"), b.Value(u"<.ShowProfileLink>"));
        QCOMPARE(a.Value(u"<.DeleteProfileSubject>"), CommandMailSubject("*DeleteProfile**"));
        const QString link = a.Value(u"<.RemoveFromListLink>");
        // The plus sign of the address and the "#!" of the subject must be percent-encoded: a bare
        // # would begin the fragment of the URL and cut the subject off.
        QVERIFY(link.startsWith("mailto:self%2Bservice@example.org?Subject=%23%21"));
        // The 8 is the length of "Subject="; what follows, decoded, must be the subject value
        // itself.
        QCOMPARE(QUrl::fromPercentEncoding(link.mid(link.indexOf("Subject=") + 8).toLatin1()),
                 a.Value(u"<.RemoveFromListSubject>"));
        // Without a list the links are still made (and carry no label).
        QCOMPARE(Collect("anna@example.org", "").Value(u"<.RemoveFromListSubject>"),
                 CommandMailSubject("*RemoveFromList***"));
    }

    // List rows are kept between recipients: a change of a list, a rolled-back change
    // and a reopened file must all show in the next message.
    void listRowsFollowChanges() {
        Database& lists = App().DBMailingLists;
        // Each call collects a complete new message, so a row kept from the call before would show
        // up as an old description.
        const auto description = [] { return Collect("anna@example.org", "B").Value(u"<.ListDescription>"); };
        QCOMPARE(description(), QStringLiteral("List B"));
        QVERIFY(lists.Exec("UPDATE Lists SET Description = 'Changed' WHERE Label = 'B'", {}));
        QCOMPARE(description(), QStringLiteral("Changed"));
        QVERIFY(lists.Begin());
        QVERIFY(lists.Exec("UPDATE Lists SET Description = 'Uncommitted' WHERE Label = 'B'", {}));
        // This read inside the transaction is needed for the next step: it gives the uncommitted
        // text a chance to be kept, and after the rollback it must be gone again.
        QCOMPARE(description(), QStringLiteral("Uncommitted"));
        QVERIFY(lists.Rollback());
        QCOMPARE(description(), QStringLiteral("Changed"));
        // The same file changed through another connection and reopened here.
        {
            // The second connection lives only in this block and is destroyed before the file is
            // opened again below.
            Database other;
            QVERIFY(other.Open(lists.DatabaseFile(), lists.EncryptionKey()));
            // This also restores the description that initTestCase() gave the list, so later reads
            // of B find the usual text.
            QVERIFY(other.Exec("UPDATE Lists SET Description = 'List B' WHERE Label = 'B'", {}));
        }
        QVERIFY(lists.Open(lists.DatabaseFile(), lists.EncryptionKey()));
        QCOMPARE(description(), QStringLiteral("List B"));
    }

    // Values that cost a token or a read are made only when a text names them; the
    // token still gets its entry, so it never stays in a mail.
    void onlyNamedCostlyValues() {
        App().ConfigDetails["SystemMailAccountAddress"] = "system@example.org";
        // The first token is written in lower case: tokens in a text are recognised whatever their
        // case.
        const unsigned used = PlaceholdersUsedIn("Hi <.listdescription>, leave: <.RemoveFromListLink>");
        const PlaceholderValues v = Collect("anna@example.org", "A", "", {}, used);
        QCOMPARE(v.Count(), 41);
        QCOMPARE(v.Value(u"<.ListDescription>"), QStringLiteral("List A"));
        QVERIFY(v.Value(u"<.RemoveFromListLink>").startsWith("mailto:"));
        for (const char* token : {"<.ShowProfileLink>", "<.BasicProfileText>", "<.BasicProfileHTML>", "<.CommandErrors>"})
            QVERIFY2(v.Value(QString::fromLatin1(token)).isEmpty(), token);
        // The text does not name this token, yet it has its value: the mask holds back only the
        // costly ones.
        QCOMPARE(v.Value(u"<.SubscribedLists>"), QStringLiteral("A, Hidden, A"));
        QCOMPARE(PlaceholdersUsedIn("no tokens at all"), 0u);
    }
};

QTEST_GUILESS_MAIN(PlaceholderValuesTest)
#include "placeholdervalues_test.moc"
