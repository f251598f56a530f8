// The message bodies of the record forms on real encrypted databases, with the main
// window shown offscreen and the local SMTP server: a body that holds no-break spaces
// and CR LF line ends is stored exactly as it was loaded when only the subject changed
// (a template, a language, a scheduled mailing, and a mailing loaded from a template and
// sent), and an edited body keeps its no-break spaces.
#include "records/RecordWrites.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"

#include <QtTest>

namespace {
const QString kNbsp(QChar(0x00A0));
// The stored bodies: no-break spaces and CR LF line ends.
const QString kText = "Dear" + kNbsp + "<.FirstName>,\r\n\r\nprice:" + kNbsp + "10" + kNbsp + "EUR\r\nBye";
const QString kHtml = "<p>A&nbsp;B" + kNbsp + "C</p>\r\n<p>D</p>\r\n";
// Language request bodies need their confirmation link, or the save would add it.
const QString kOptIn = "Confirm" + kNbsp + "here:\r\n<.OptInConfirmLink>\r\n";
}  // namespace

class StoredBodiesTest : public PageTest {
    Q_OBJECT

    static QString Stored(Database& db, const QString& sql, const QString& key) {
        return db.SelectValue(sql, {key}).toString();
    }
    // The two bodies as the form's record now holds them.
    QStringList StoredBodies(const QString& form) const {
        if (form == u"template")
            return {Stored(App().DBMailingTemplates, "SELECT MessageBodyText FROM Templates WHERE Label = ?", "T"),
                    Stored(App().DBMailingTemplates, "SELECT MessageBodyHTML FROM Templates WHERE Label = ?", "T")};
        if (form == u"language")
            return {Stored(App().DBMailingLanguages, "SELECT WelcomeMessageBody FROM Languages WHERE Label = ?", "English"),
                    Stored(App().DBMailingLanguages, "SELECT OptInMessageBody FROM Languages WHERE Label = ?", "English")};
        if (form == u"scheduled mailing")
            return {Stored(App().DBScheduler, "SELECT MessageBodyText FROM Mailings WHERE Identifier = ?", "S"),
                    Stored(App().DBScheduler, "SELECT MessageBodyHTML FROM Mailings WHERE Identifier = ?", "S")};
        const QString last = "SELECT %1 FROM Archive ORDER BY AdditionDate DESC, rowid DESC LIMIT 1";
        return {App().DBMailArchive.SelectValue(last.arg("MessageBodyText")).toString(),
                App().DBMailArchive.SelectValue(last.arg("MessageBodyHTML")).toString()};
    }
    // The form's subject field and its two body areas (the first one is edited).
    QLineEdit* Subject(const QString& form) const {
        if (form == u"template") return ui().Tab7TFRecordSubject;
        if (form == u"language") return ui().Tab6TFRecordWelcomeSubject;
        if (form == u"scheduled mailing") return ui().Tab8TFRecordSubject;
        return ui().Tab2TFSubject;
    }
    MyTextArea* FirstBody(const QString& form) const {
        if (form == u"template") return ui().Tab7TAMessageBodyText;
        if (form == u"language") return ui().Tab6TARecordWelcomeBody;
        if (form == u"scheduled mailing") return ui().Tab8TAMessageBodyText;
        return ui().Tab2TAMessageBodyText;
    }

    // Stores the records with the bodies and shows the form's record.
    void Show(const QString& form) {
        if (form == u"template" || form == u"mailing") {
            QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
            QVERIFY(RecordFixture::AddTemplate("T"));
            QVERIFY(App().DBMailingTemplates.Exec(
                "UPDATE Templates SET MessageBodyText = ?, MessageBodyHTML = ? WHERE Label = 'T'", {kText, kHtml}));
        }
        if (form == u"template") {
            QVERIFY(Window()->RefreshTabs({.templates = true}));
            QVERIFY(Window()->ShowRecord(MainPage::Templates, "T"));
        } else if (form == u"language") {
            QVERIFY(App().DBMailingLanguages.Exec(
                "UPDATE Languages SET WelcomeMessageBody = ?, OptInMessageBody = ? WHERE Label = 'English'",
                {kText, kOptIn}));
            QVERIFY(Window()->RefreshTabs({.languages = true}));
            QVERIFY(Window()->ShowRecord(MainPage::Languages, "English"));
        } else if (form == u"scheduled mailing") {
            QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
            QVERIFY(RecordFixture::AddScheduled("S", "24.12"));
            QVERIFY(App().DBScheduler.Exec("UPDATE Mailings SET MessageBodyText = ?, MessageBodyHTML = ? WHERE "
                                           "Identifier = 'S'",
                                           {kText, kHtml}));
            QVERIFY(Window()->RefreshTabs({.scheduler = true}));
            QVERIFY(Window()->ShowRecord(MainPage::Scheduler, "S"));
        } else {
            Window()->ShowPage(1);
            QVERIFY(Window()->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete));
            for (auto [popup, text] : {std::pair{ui().Tab2PMMailingList, "News"},
                                       std::pair{ui().Tab2PMMailingLanguage, "English"},
                                       std::pair{ui().Tab2PMMailingTemplate, "T"}}) {
                popup->setCurrentIndex(popup->findText(text));
                QVERIFY2(popup->currentIndex() >= 0, text);
            }
        }
    }
    // Saves the form: the record pages' Save, the mailings page's send.
    void Save(const QString& form) {
        if (form == u"mailing") {
            QTRY_VERIFY(ui().Tab2BBMailingSend->isEnabled());  // once the page's sign was painted
            ui().Tab2BBMailingSend->click();
            QVERIFY(WaitForEnd());
            return;
        }
        BevelButton* save = form == u"template"   ? ui().Tab7BBUpdateRecord
                            : form == u"language" ? ui().Tab6BBUpdateRecord
                                                  : ui().Tab8BBUpdateRecord;
        Label* status = form == u"template" ? ui().Tab7STStatus : form == u"language" ? ui().Tab6STStatus : ui().Tab8STStatus;
        QVERIFY(save->isEnabled());
        save->click();
        QVERIFY(!save->isEnabled());  // nothing left to save
        // On the disk (a Save during an earlier one's commit follows it).
        QTRY_COMPARE(status->text(), SayProject::StatusRecordUpdated());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        // English with all sixteen texts (the form is complete only then), the request
        // bodies holding their confirmation links.
        QStringList texts;
        for (const QString& column : RecordWrites::LanguageTextColumns()) {
            QString text = column;
            if (column == u"OptOutMessageBody") text += "\n<.OptOutConfirmLink>\n";
            texts << text;
        }
        QString error;
        QVERIFY2(RecordWrites::InsertLanguage(App().DBMailingLanguages, "English", texts, "2024-01-01 00:00:00", &error),
                 qPrintable(error));
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = 'TRUE'"));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddProfile("r@example.org", "News,OK,2024-01-01 00:00:00|"));
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        m_fixture.UseSmtpSettings("mailer", "secret");
        qputenv("ONDRELO_NETWORK_CHECK", "1");
    }
    void cleanup() { QVERIFY(m_fixture.Settle()); }

    void bodiesAsLoaded_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("second");  // the stored second body
        QTest::newRow("template") << "template" << kHtml;
        QTest::newRow("language") << "language" << kOptIn;
        QTest::newRow("scheduled mailing") << "scheduled mailing" << kHtml;
        QTest::newRow("mailing") << "mailing" << kHtml;
    }
    void bodiesAsLoaded() {
        QFETCH(QString, form);
        QFETCH(QString, second);
        Show(form);
        QLineEdit* subject = Subject(form);
        subject->setFocus();
        subject->end(false);
        QTest::keyClicks(subject, " changed");
        Save(form);
        QCOMPARE(StoredBodies(form), (QStringList{kText, second}));

        // Typed into: the text as shown, its no-break spaces kept.
        Show(form);
        MyTextArea* body = FirstBody(form);
        body->setFocus();
        body->moveCursor(QTextCursor::End);
        QTest::keyClicks(body, "!");
        Save(form);
        QString edited = kText + "!";
        edited.replace("\r\n", "\n");
        QCOMPARE(StoredBodies(form), (QStringList{edited, second}));
    }
};

QTEST_MAIN(StoredBodiesTest)
#include "stored_bodies_test.moc"
