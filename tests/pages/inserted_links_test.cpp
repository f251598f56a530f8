// A link and a picture inserted through the HTML toolbox dialogs keep the placeholders
// typed into their addresses and texts; sent from the mailings page to the SMTP test
// server, each recipient's message holds their own coupon code and name in the
// attributes, escaped so that no value leaves its attribute. The messages are read
// with Python's own mail and HTML parsers.
#include "bodyhelpers/WHTMLInsertImage.h"
#include "bodyhelpers/WHTMLInsertLink.h"
#include "sending/SendEngine.h"
#include "support/PageFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QUrl>
#include <QtTest>
#include <functional>

namespace {
QString Encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
const QString kLink = QStringLiteral("https://shop.example/offer?code=<.CouponCode>&n=<.FirstName>");
const QString kPicture = QStringLiteral("https://shop.example/p.png?for=<.EMailAddress>");

template <class Dialog>
void WhenShown(QObject* context, std::function<void(Dialog*)> act) {
    QTimer::singleShot(0, context, [act] {
        Dialog* dialog = Dialog::instance();
        QTRY_VERIFY(dialog->isVisible());
        act(dialog);
    });
}

// Every <a> and <img> of the text/html part of each message file (by file name), with
// its attributes as an HTML parser reads them (character references resolved).
const char* const kReader = R"(
import sys, json, email, email.policy
from html.parser import HTMLParser
class Tags(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
    def handle_starttag(self, tag, attrs):
        if tag in ('a', 'img'):
            self.tags.append({'tag': tag, **{k: v for k, v in attrs}})
out = {}
for name in sys.argv[1:]:
    message = email.message_from_binary_file(open(name, 'rb'), policy=email.policy.default)
    html = message.get_body(preferencelist=('html',)).get_content()
    parser = Tags()
    parser.feed(html)
    out[name] = parser.tags
print(json.dumps(out))
)";
}  // namespace

class InsertedLinksTest : public PageTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(!m_fixture.SourcePath().isEmpty());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY2(m_fixture.StartSmtp(), qPrintable(m_fixture.SmtpError()));  // no log-in asked, one given
        m_fixture.UseSmtpSettings("user", "secret");
        App().ConfigDetails["CouponCodeStyle"] = 1;
    }

    void placeholdersInInsertedAttributesAreFilled() {
        // Names that would end an attribute or open a tag if they were not escaped.
        const QList<QPair<QString, QString>> recipients = {
            {"plain@example.org", "Ann"},
            {"quote@example.org", "Zo\u00EB \"Q\" <b>bold</b>"},
            {"amp@example.org", "O'Neil & Co <.LastName>"},
        };
        for (const auto& [address, first] : recipients)
            QVERIFY(RecordFixture::AddProfile(address, "News,OK,2024-01-01 00:00:00|", "OK", 100, first));

        QVERIFY(Window()->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete));
        Window()->ShowPage(1);
        ui().Tab2PMMailingList->setCurrentIndex(ui().Tab2PMMailingList->findText("News"));
        ui().Tab2PMMailingLanguage->setCurrentIndex(ui().Tab2PMMailingLanguage->findText("English"));
        QTest::keyClicks(ui().Tab2TFSubject, "Your offer");
        ui().Tab2TPMailBodies->setCurrentIndex(1);
        QVERIFY(ui().Tab2BBFormatInsertLink->isEnabled());

        WhenShown<WHTMLInsertLink>(this, [](WHTMLInsertLink* d) {
            d->ui().TFLink->setText(kLink);
            d->ui().TFLinkText->setText(QStringLiteral("Your offer"));
            d->ui().TFTitle->setText(QStringLiteral("For <.FirstName>"));
            d->ui().BBInsert->click();
        });
        ui().Tab2BBFormatInsertLink->click();
        WhenShown<WHTMLInsertImage>(this, [](WHTMLInsertImage* d) {
            d->ui().TFLink->setText(kPicture);
            d->ui().TFAltText->setText(QStringLiteral("Coupon <.CouponCode> for <.FirstName>"));
            d->ui().BBInsert->click();
        });
        ui().Tab2BBFormatInsertImage->click();
        const QString body = ui().Tab2TAMessageBodyHTML->toPlainText();
        // The tokens stand in the body as typed, the "&" of the address as an entity.
        QVERIFY2(body.contains("href=\"https://shop.example/offer?code=<.CouponCode>&amp;n=<.FirstName>\""),
                 qPrintable(body));
        QVERIFY2(body.contains("title=\"For <.FirstName>\""), qPrintable(body));
        QVERIFY2(body.contains("alt=\"Coupon <.CouponCode> for <.FirstName>\""), qPrintable(body));
        QTRY_VERIFY(ui().Tab2BBMailingSend->isEnabled());

        const qsizetype before = m_fixture.Envelopes().size();
        ui().Tab2BBMailingSend->click();
        QVERIFY(Window()->SendMailingEngine()->Progress);
        const QString mailing = Window()->SendMailingEngine()->Request().archiveId;
        QVERIFY(!mailing.isEmpty());
        QVERIFY(WaitForEnd());
        const QList<QJsonObject> envelopes = m_fixture.Envelopes().mid(before);
        QCOMPARE(envelopes.size(), recipients.size());

        // Each recipient's own coupon code, as the send stored it.
        QHash<QString, QString> codes;
        for (const DatabaseRow& row : App().DBMailArchive.Select(
                 "SELECT Recipient, CouponCode FROM Extras WHERE MailingIDTag = ?", {mailing}))
            codes.insert(row.Text("Recipient"), row.Text("CouponCode"));
        QCOMPARE(codes.size(), recipients.size());

        QStringList files;
        QHash<QString, QString> fileOf;  // recipient -> message file
        for (int i = 0; i < envelopes.size(); ++i) {
            QFile file(m_fixture.SourcePath(QString("message%1.eml").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(envelopes[i].value("data").toString().toUtf8());
            files << file.fileName();
            fileOf.insert(envelopes[i].value("rcpt_tos").toArray().first().toString(), file.fileName());
        }
        QProcess python;
        python.start("/usr/bin/python3", QStringList{"-c", QString::fromLatin1(kReader)} + files);
        QVERIFY(python.waitForFinished(TestBudget(60000)));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        QCOMPARE(read.size(), recipients.size());

        for (const auto& [address, first] : recipients) {
            const QString code = codes.value(address);
            QVERIFY2(!code.isEmpty(), qPrintable(address));
            const QJsonArray tags = read.value(fileOf.value(address)).toArray();
            QCOMPARE(tags.size(), 2);  // no value opened a tag of its own
            const QJsonObject link = tags[0].toObject();
            const QJsonObject picture = tags[1].toObject();
            QCOMPARE(link.value("tag").toString(), QString("a"));
            // Values after the address's "?" go percent-encoded, so that a quote or "&" in a
            // name stays inside its parameter.
            QCOMPARE(link.value("href").toString(),
                     "https://shop.example/offer?code=" + Encoded(code) + "&n=" + Encoded(first));
            QCOMPARE(link.value("title").toString(), "For " + first);
            QCOMPARE(link.value("target").toString(), QString("_self"));
            QCOMPARE(picture.value("tag").toString(), QString("img"));
            QCOMPARE(picture.value("src").toString(), "https://shop.example/p.png?for=" + Encoded(address));
            QCOMPARE(picture.value("alt").toString(), "Coupon " + code + " for " + first);
        }
        if (auto* info = m_fixture.SendInfo()) info->close();
    }
};

QTEST_MAIN(InsertedLinksTest)
#include "inserted_links_test.moc"
