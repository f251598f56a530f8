// The delivery report: the recipient map read from the archive, the window's rows,
// columns, menu and statistics line, and its printed, saved and exported output.
#include "archivewindows/WMailingRecipients.h"
#include "platform/Localized.h"
#include "storage/ArchiveNotSent.h"
#include "storage/MyLog.h"
#include "support/PageFixture.h"
#include "support/PictureFile.h"
#include "support/TextFit.h"
#include "texts/Say1.h"

#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QTranslator>
#include <QtTest>

namespace {
using Pairs = QList<std::pair<QString, QString>>;


// A translation of the statistics template that lost its markers.
class MarkerlessTranslator : public QTranslator {
public:
    // Gives its text only for the one context and disambiguation. Every other lookup gets a null
    // string, which Qt takes as "not translated here" and goes on to the next translator or the
    // source text.
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        Q_UNUSED(source);
        Q_UNUSED(n);
        if (QByteArray(context) == "WMailingRecipients" && QByteArray(disambiguation) == "StatisticsTemplate")
            return QStringLiteral("Zustand ohne Marken");
        return QString();
    }
    // A QTranslator with nothing loaded counts as empty, and installTranslator returns false for
    // an empty one. Without this override the check on installing it in statisticsLine would fail.
    bool isEmpty() const override { return false; }
};

// Builds the map from three columns of addresses, each closed by a bar, in the order delivered,
// pending, failed. The state words come from Say1, so the entries carry the same words that the
// window and the report show.
DeliveryRecipients Map(const QString& success, const QString& pending, const QString& failed, const Pairs& coupons = {}) {
    return DeliveryRecipients::FromColumns(success, pending, failed, coupons, Say1::Okay(), Say1::Pending(),
                                           Say1::Error());
}
}  // namespace

// Only readFromArchive takes its map from the archive database; the other tests build theirs from
// literal columns or need none. A slot with a _data partner runs once for each of its rows.
class DeliveryReportTest : public QObject {
    Q_OBJECT
    PageFixture m_fixture;

    // The window has no parent, so the caller owns it and puts it in a unique_ptr. The default
    // counts, 3 and 2, are independent of the map: a test that checks the statistics line has to
    // pass its own.
    WMailingRecipients* Report(const DeliveryRecipients& map, const QString& total = "3", const QString& sent = "2",
                               const QString& status = "OK", const QString& origin = "USER") {
        auto* window = new WMailingRecipients();
        window->ShowMe(map, {total, sent}, status, origin);
        return window;
    }

private Q_SLOTS:
    // Runs before every other slot. If the fixture does not open, QtTest runs none of the tests,
    // which rely on its databases and its home folder.
    void initTestCase() { QVERIFY(m_fixture.Open()); }

    void recipientMap_data() {
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<Pairs>("coupons");
        // An entry is an address and its state word, with the coupon codes of that address
        // appended to the word, each after a tab.
        QTest::addColumn<Pairs>("expected");
        QTest::newRow("three states") << "a@x.org|b@x.org|" << "c@x.org|" << "" << Pairs{}
                                      << Pairs{{"a@x.org", "Okay"}, {"b@x.org", "Okay"}, {"c@x.org", "Pending"}};
        // The address stands in two columns but gives a single entry, so a later state replaces
        // the earlier one instead of adding a row.
        QTest::newRow("failed wins over pending") << "" << "a@x.org|" << "a@x.org|" << Pairs{}
                                                  << Pairs{{"a@x.org", "Error"}};
        QTest::newRow("failed wins over delivered, letter case ignored")
            << "A@x.org|b@x.org|" << "" << "a@X.org|" << Pairs{} << Pairs{{"A@x.org", "Error"}, {"b@x.org", "Okay"}};
        QTest::newRow("last address without closing bar") << "a@x.org|b@x.org" << "" << "" << Pairs{}
                                                          << Pairs{{"a@x.org", "Okay"}, {"b@x.org", "Okay"}};
        QTest::newRow("empty parts dropped") << "a@x.org||" << "" << "" << Pairs{} << Pairs{{"a@x.org", "Okay"}};
        QTest::newRow("coupons: two for one, case, stranger ignored")
            << "a@x.org|b@x.org|" << "" << ""
            << Pairs{{"B@X.org", "C1"}, {"b@x.org", "C2"}, {"z@x.org", "C3"}}
            << Pairs{{"a@x.org", "Okay"}, {"b@x.org", "Okay\tC1\tC2"}};
    }
    void recipientMap() {
        QFETCH(QString, success);
        QFETCH(QString, pending);
        QFETCH(QString, failed);
        QFETCH(Pairs, coupons);
        QFETCH(Pairs, expected);
        // Compares the whole list, so the order of the entries and a surplus entry count as much
        // as the states.
        QCOMPARE(Map(success, pending, failed, coupons).Entries(), expected);
    }

    // The map as read from the archive: the Extras rows of this mailing only.
    void readFromArchive() {
        QVERIFY(RecordFixture::AddArchive("R1", "PAUSED", "SCHEDULER", QStringLiteral("None"), "120", "48",
                                          "p@x.org|", "f@x.org|"));
        // The delivered recipient is set by hand after the row has been added, and has to be there
        // before Read runs.
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET RecipientsSuccess = 'o@x.org|' WHERE Identifier = 'R1'"));
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode) VALUES ('e1', 'R1', 'o@x.org', 'K1'), "
            "('e2', 'R2', 'p@x.org', 'K2')"));
        // Recipients a resume did not send to, with their reasons; another mailing's are not read.
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO RecipientsNotSent (MailingIDTag, Recipient, Reason) VALUES ('R1', 'n@x.org', 'BLOCKED'), "
            "('R2', 'q@x.org', 'DELETED'), ('R1', 'm@x.org', 'UNSUBSCRIBED')"));
        // The servers' replies to refused recipients: another mailing's are not read, and a
        // reply to a recipient delivered since is passed over.
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO RecipientsRefused (MailingIDTag, Recipient, Reply) VALUES ('R1', 'F@x.org', '550 No such user'), "
            "('R2', 'p@x.org', '550 Other mailing'), ('R1', 'o@x.org', '452 Mailbox full')"));
        DeliveryReportData data;
        QString error;
        QVERIFY2(DeliveryReport::Read(App().DBMailArchive, "R1", data, &error), qPrintable(error));
        // The order is delivered, pending, failed, then the recipients not sent, n before m as
        // they were inserted.
        QCOMPARE(data.recipients.Entries(),
                 (Pairs{{"o@x.org", "Okay\tK1"}, {"p@x.org", "Pending"}, {"f@x.org", "Error"},
                        {"n@x.org", "Not sent"}, {"m@x.org", "Not sent"}}));
        QStringList reasons;
        for (const auto& entry : data.recipients.Entries()) reasons << data.recipients.ReasonOf(entry.first);
        QCOMPARE(reasons, (QStringList{"", "", "550 No such user", "profile blocked", "no longer subscribed"}));
        // The counts as the archive page takes them from the row.
        QCOMPARE(data.counts.total, QStringLiteral("120"));
        QCOMPARE(data.counts.sent, QStringLiteral("48"));
        // These three are counted from the recipients: o delivered, f failed, n and m not sent.
        // The pending p is in none of them, and they need not add up to the 48 sent, which is the
        // figure stored in the row.
        QCOMPARE((QList<qint64>{data.counts.delivered, data.counts.failed, data.counts.notSent}),
                 (QList<qint64>{1, 1, 2}));
        QCOMPARE(data.mailingOrigin, QStringLiteral("SCHEDULER"));
        // An identifier without an archive row makes Read return false.
        QVERIFY(!DeliveryReport::Read(App().DBMailArchive, "gone", data, &error));
    }

    void windowRowsAndMenu() {
        // Without codes: coupon column hidden, no export row.
        std::unique_ptr<WMailingRecipients> plain(
            Report(Map("a@x.org|", "b@x.org|", "c@x.org|")));
        Listbox* list = plain->ui().LBRecipients;
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(RecordFixture::Column(list, 0), (QStringList{"Okay", "Pending", "Error"}));
        // A recipient without a code shows a dash, never an empty cell, even though the column is
        // hidden here.
        QCOMPARE(RecordFixture::Column(list, 2), (QStringList{"-", "-", "-"}));
        QVERIFY(list->isColumnHidden(2));
        // "20%,80%,0%": the address column takes the rest.
        const auto share = [](Listbox* l, int column) {
            // The share is measured against the sum of the visible columns, not the width of the
            // list, so a frame or scroll bar does not disturb it. The cast keeps the division from
            // being cut to a whole number.
            return double(l->columnWidth(column)) / (l->columnWidth(0) + l->columnWidth(1) + (l->isColumnHidden(2) ? 0 : l->columnWidth(2)));
        };
        QVERIFY2(qAbs(share(list, 0) - 0.2) < 0.03, qPrintable(QString::number(share(list, 0))));
        // One action fewer than in the window with a coupon below, where the fourth is the export
        // row.
        QCOMPARE(plain->ui().BBTasks->menu()->actions().size(), 3);
        QVERIFY(plain->ui().BBTasks->isEnabled());
        QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("E-mail address"));
        QCOMPARE(plain->windowTitle(), QStringLiteral("Ondrelo | Delivery Report"));

        // One code among many: the column stays, the export row follows the separator.
        std::unique_ptr<WMailingRecipients> coupons(
            Report(Map("a@x.org|b@x.org|", "", "", {{"b@x.org", "K1"}})));
        // The pointer moves on to the second window's list; the share lambda takes the list as an
        // argument and so works for both.
        list = coupons->ui().LBRecipients;
        QVERIFY(!list->isColumnHidden(2));
        // With the coupon column showing, the address column gets half the width instead of the
        // rest.
        QVERIFY2(qAbs(share(list, 1) - 0.5) < 0.03, qPrintable(QString::number(share(list, 1))));
        QCOMPARE(RecordFixture::Column(list, 2), (QStringList{"-", "K1"}));
        const auto items = coupons->ui().BBTasks->menu()->actions();
        QCOMPARE(items.size(), 4);
        QVERIFY(items[2]->isSeparator());
        QCOMPARE(items[3]->text(), QStringLiteral("Export coupon codes..."));

        // Empty: no rows, task button disabled, label still set.
        std::unique_ptr<WMailingRecipients> empty(Report(DeliveryRecipients(), "0", "0"));
        QCOMPARE(empty->ui().LBRecipients->rowCount(), 0);
        QVERIFY(!empty->ui().BBTasks->isEnabled());
        // A total of 0 must give 0 % and not a division by zero.
        QCOMPARE(empty->ui().STStatistics->text(), QStringLiteral("Status: Completed | 0 recipients (0 % sent)"));
    }

    void statisticsLine_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("failed");  // of the sent ones; the others were delivered or not sent
        QTest::addColumn<int>("notSent");
        QTest::addColumn<bool>("markerless");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2 of 3 is 67") << "OK" << "USER" << "3" << "2" << 0 << 0 << false << "Status: Completed | 3 recipients (67 % sent)";
        // 0 % only for none, 100 % only for all.
        QTest::newRow("5 of 1003 is 1") << "PAUSED" << "USER" << "1003" << "5" << 0 << 0 << false
                                        << "Status: Paused | 1,003 recipients (1 % sent)";
        // 1002 of 1003 is 99.9 %, which plain rounding would turn into 100; it is held at 99. In
        // the row before, 5 of 1003 is just under 0.5 %, would round to 0 and is raised to 1. Both
        // totals also show the thousands separator.
        QTest::newRow("1002 of 1003 is 99") << "PAUSED" << "USER" << "1003" << "1002" << 0 << 0 << false
                                            << "Status: Paused | 1,003 recipients (99 % sent)";
        QTest::newRow("3 of 3") << "OK" << "USER" << "3" << "3" << 0 << 0 << false << "Status: Completed | 3 recipients (100 % sent)";
        QTest::newRow("scheduler, paused") << "PAUSED" << "SCHEDULER" << "50" << "20" << 0 << 0 << false
                                           << "Status: Paused (sched.) | 50 recipients (40 % sent)";
        QTest::newRow("running") << "ACTIVE" << "USER" << "120" << "48" << 0 << 0 << false << "Status: Running | 120 recipients (40 % sent)";
        // Five sent out of a total of 0 cannot be divided, so the share is 0 % whatever the sent
        // count says.
        QTest::newRow("total 0") << "PAUSED" << "USER" << "0" << "5" << 0 << 0 << false << "Status: Paused | 0 recipients (0 % sent)";
        // A total that is not a number is shown as it stands, and the share falls back to 0 %.
        QTest::newRow("total no number") << "OK" << "USER" << "x" << "5" << 0 << 0 << false << "Status: Completed | x recipients (0 % sent)";
        // A status that is not known leaves its word empty, hence the two spaces before the bar.
        // The share is still worked out: 1 of 4 is 25 %.
        QTest::newRow("unknown status") << "ODD" << "USER" << "4" << "1" << 0 << 0 << false << "Status:  | 4 recipients (25 % sent)";
        // A translated template without its markers could not show any figure, so the line falls
        // back to the English wording.
        QTest::newRow("translation without markers") << "OK" << "USER" << "4" << "1" << 0 << 0 << true
                                                     << "Status: Completed | 4 recipients (25 % sent)";
        // As soon as a recipient has failed, the counts take the place of the percentage: 1003
        // sent less 5 failed is 998 delivered.
        QTest::newRow("5 of 1003 refused") << "OK" << "USER" << "1003" << "1003" << 5 << 0 << false
                                           << "Status: Completed | 1,003 recipients (998 delivered, 5 failed)";
        // The counts are about the 20 sent, 19 delivered and 1 failed. The other 30 of the 50
        // appear only in the total.
        QTest::newRow("scheduler, refused and pending") << "PAUSED" << "SCHEDULER" << "50" << "20" << 1 << 0 << false
                                                        << "Status: Paused (sched.) | 50 recipients (19 delivered, 1 failed)";
        // A resume left some out: the line counts them beside the delivered and failed ones.
        QTest::newRow("3 of 500 not sent") << "OK" << "USER" << "500" << "500" << 0 << 3 << false
                                           << "Status: Completed | 500 recipients (497 delivered, 0 failed, 3 not sent)";
        // 20 less 2 failed and 1 not sent leaves 17 delivered. The part about those not sent
        // appears only when there are some, while the failed count then shows even as 0, as in the
        // row before.
        QTest::newRow("scheduler, refused and not sent") << "PAUSED" << "SCHEDULER" << "50" << "20" << 2 << 1 << false
                                                         << "Status: Paused (sched.) | 50 recipients (17 delivered, 2 failed, 1 not sent)";
    }

    void statisticsLine() {
        QFETCH(QString, status);
        QFETCH(QString, origin);
        QFETCH(QString, total);
        QFETCH(QString, sent);
        QFETCH(int, failed);
        QFETCH(int, notSent);
        QFETCH(bool, markerless);
        QFETCH(QString, expected);
        MarkerlessTranslator translator;
        if (markerless) {
            QVERIFY(QCoreApplication::installTranslator(&translator));
            // Makes sure the translator is really in effect. Otherwise the row would pass on the
            // English template without ever trying the fallback.
            QCOMPARE(WMailingRecipients::StatisticsTemplate(), QStringLiteral("Zustand ohne Marken"));
        }
        // The delivered count is derived here, so the rows need not state it: 500 sent, 0 failed
        // and 3 not sent give 497.
        const QString line = WMailingRecipients::StatisticsLine(
            status, origin, {total, sent, sent.toInt() - failed - notSent, failed, notSent});
        // Removed before the comparison, because QCOMPARE leaves the function on a mismatch and
        // the next rows expect the English text.
        if (markerless) QCoreApplication::removeTranslator(&translator);
        QCOMPARE(line, expected);
    }

    // The counts of a large scheduled mailing, with refusals and recipients not sent, show
    // whole in the window at its design size, in English and in German.
    void statisticsLineFits_data() { PictureFile::LanguageRows(); }
    void statisticsLineFits() {
        QFETCH(QString, language);
        // An empty language stands for the built-in English, for which nothing is installed.
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        DeliveryRecipients map = Map("a@x.org|", "", "f@x.org|");
        map.SetNotSent({{"n@x.org", "BLOCKED"}});
        std::unique_ptr<WMailingRecipients> window(Report(map, "20000", "20000", "PAUSED", "SCHEDULER"));
        // The three counts add up to the 20000 sent: 17997 + 2000 + 3. The line is set by hand
        // because Report passes on only the total and the sent count.
        const QString longest = WMailingRecipients::StatisticsLine("PAUSED", "SCHEDULER", {"20000", "20000", 17997, 2000, 3});
        window->ui().STStatistics->setText(longest);
        const QStringList misfits = TextFit::Misfits(window.get()).filter(QStringLiteral("STStatistics"));
        // The fit has to be measured before the translations go, and they have to go before the
        // check, which returns on failure and would leave German on for the tests that follow.
        RemoveTranslations();
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }

    // Every reason why a recipient was not sent shows whole in its column at the window's
    // design size, in English and in German, beside the coupon codes and without them.
    void reasonsFit_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("coupons");
        for (const bool coupons : {false, true}) {
            const char* beside = coupons ? "with coupon codes" : "without coupon codes";
            QTest::addRow("English, %s", beside) << QString() << coupons;
            QTest::addRow("German, %s", beside) << QStringLiteral("de") << coupons;
        }
    }
    void reasonsFit() {
        QFETCH(QString, language);
        QFETCH(bool, coupons);
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        // One code is enough to bring up the coupon column, which takes width away from the
        // reasons.
        DeliveryRecipients map = Map("a@x.org|", "", "", coupons ? Pairs{{"a@x.org", "C0DE"}} : Pairs{});
        Pairs notSent;
        // Walks the numeric values of the enum, so a new reason is covered only if it lies between
        // these two. Each reason gets an address of its own, since equal addresses would fall
        // together into one row.
        for (int reason = int(ArchiveNotSent::Reason::ProfileDeleted); reason <= int(ArchiveNotSent::Reason::ListDeleted);
             ++reason)
            notSent.append({QString("n%1@x.org").arg(reason), ArchiveNotSent::Word(ArchiveNotSent::Reason(reason))});
        map.SetNotSent(notSent);
        std::unique_ptr<WMailingRecipients> window(Report(map));
        // The cells are measured only once the window is on screen and its layout has given the
        // columns their widths.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->ui().LBRecipients->rowCount(), int(notSent.size()) + 1);
        const QStringList misfits = TextFit::CellMisfits(window->ui().LBRecipients);
        RemoveTranslations();
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }

    // A refused recipient shows the server's reply in the reason column, whole on the lines
    // of its row when it is longer than the column (also once the columns or the window
    // change their widths) and under the pointer, and in the saved report, without the
    // recipient's address that servers quote; refusals of which no reply is known add no
    // column.
    void refusalReasons_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("shown");
        // The colon and the space after the quoted address go with it, so no stray punctuation is
        // left in the sentence.
        QTest::newRow("address quoted") << "550 5.1.1 <f@x.org>: Recipient address rejected: User unknown in virtual "
                                           "mailbox table"
                                        << "550 5.1.1 Recipient address rejected: User unknown in virtual mailbox table";
        QTest::newRow("quoted in another case, mid-sentence") << "550 Mailbox <F@X.org> unavailable"
                                                              << "550 Mailbox unavailable";
        QTest::newRow("another address stays") << "551 User not local; please try <f@y.org>"
                                               << "551 User not local; please try <f@y.org>";
        // Taking the address out would leave nothing to show, so a reply that consists of it alone
        // stays whole.
        QTest::newRow("the address alone stays") << "<f@x.org>" << "<f@x.org>";
    }
    void refusalReasons() {
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        DeliveryRecipients map = Map("a@x.org|", "", "f@x.org|g@x.org|");
        map.SetRefusals({{"f@x.org", reply}}, Say1::Error());
        std::unique_ptr<WMailingRecipients> window(Report(map));
        Listbox* list = window->ui().LBRecipients;
        QCOMPARE(list->columnCount(), 4);
        QVERIFY(!list->isColumnHidden(3));
        QCOMPARE(RecordFixture::Column(list, 3), (QStringList{"", shown, ""}));
        QCOMPARE(list->item(1, 3)->toolTip(), shown);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY2(TextFit::CellMisfits(list).isEmpty(), qPrintable(TextFit::CellMisfits(list).join(u'\n')));
        // The cells are checked straight after the column grows, without a turn of the event loop,
        // so the row heights have to follow within the call itself.
        list->setColumnWidth(1, list->columnWidth(1) + 90);
        QVERIFY2(TextFit::CellMisfits(list).isEmpty(), qPrintable(TextFit::CellMisfits(list).join(u'\n')));
        window->resize(window->width() + 300, window->height());
        // A resized window passes its new size on to the list through events, so this check is
        // repeated until the rows have followed or the time runs out.
        QTRY_VERIFY2(TextFit::CellMisfits(list).isEmpty(), qPrintable(TextFit::CellMisfits(list).join(u'\n')));
        // The rows without a reason keep their height.
        QCOMPARE(list->rowHeight(0), list->verticalHeader()->defaultSectionSize());
        QCOMPARE(window->ReportText(), "List of Recipients | Status: Okay\n\na@x.org\n"
                                       "\nList of Recipients | Status: Error\n\n"
                                       "f@x.org" + QString(53, u' ') + " [" + shown + "]\ng@x.org\n");
        std::unique_ptr<WMailingRecipients> unexplained(Report(Map("a@x.org|", "", "f@x.org|")));
        QCOMPARE(unexplained->ui().LBRecipients->columnCount(), 3);
    }

    void printPages_data() {
        QTest::addColumn<int>("delivered");
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("pages");
        QTest::newRow("85 lines") << 85 << 0 << 1;
        // A page holds 85 recipients of one state; the 86th opens a second page.
        QTest::newRow("86 lines") << 86 << 0 << 2;
        // Five recipients would fit on one page, but the failed ones start a new one.
        QTest::newRow("each section on its own page") << 3 << 2 << 2;
        QTest::newRow("nothing") << 0 << 0 << 0;
    }
    void printPages() {
        QFETCH(int, delivered);
        QFETCH(int, failed);
        QFETCH(int, pages);
        QString success, refused;
        for (int i = 0; i < delivered; ++i) success += QString("d%1@x.org|").arg(i);
        for (int i = 0; i < failed; ++i) refused += QString("f%1@x.org|").arg(i);
        std::unique_ptr<WMailingRecipients> window(Report(Map(success, "", refused, {{"d0@x.org", "K"}})));
        // Each row writes a file named after its tag, so the row that prints nothing cannot come
        // across the PDF of another.
        const QString pdf = m_fixture.home.File(QString("report-%1.pdf").arg(QTest::currentDataTag()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Printing counts as done even when there is nothing to print.
        QVERIFY(window->PrintReport(printer));
        if (pages == 0) QVERIFY(!QFile::exists(pdf));  // nothing drawn
        else QCOMPARE(PdfPages(pdf), pages);
    }

    void savedFiles() {
        const QString longAddress = QString(58, u'l') + "@x.org";  // 64 characters
        const QString sixty = QString(54, u's') + "@x.org";         // 60 characters
        std::unique_ptr<WMailingRecipients> window(
            Report(Map("ten@x.org|" + sixty + "|plain@x.org|" + longAddress + "|", "p@x.org|", "f@x.org|",
                       {{"ten@x.org", "T1"}, {sixty, "S1"}, {longAddress, "L1"}, {"p@x.org", "P1"}})));
        const QString report = "List of Recipients | Status: Okay\n\n"
                               "ten@x.org" + QString(51, u' ') + " [Coupon code: T1]\n" +
                               sixty + " [Coupon code: S1]\n"
                               "plain@x.org\n" +
                               longAddress.left(57) + "... [Coupon code: L1]\n"
                               "\nList of Recipients | Status: Pending\n\n"
                               "p@x.org" + QString(53, u' ') + " [Coupon code: P1]\n"
                               "\nList of Recipients | Status: Error\n\n"
                               "f@x.org\n";
        const QString exported = "ten@x.org\tT1\n" + sixty + "\tS1\nplain@x.org\t-\n" + longAddress + "\tL1\n";
        // Through the task button, with the save dialog answered.
        QStringList answers = {m_fixture.home.File("report.txt"), m_fixture.home.File("coupons.tsv")};
        // The answers are handed out in turn, so the report has to be saved before the codes are
        // exported. The chooser belongs to the class and not to one window, and stays in force
        // until another is set.
        WMailingRecipients::SetSaveChooser([&answers](QWidget*, const QString&) { return answers.takeFirst(); });
        const auto items = window->ui().BBTasks->menu()->actions();
        window->BBTasks_Action(window->ui().BBTasks, items[1]);
        window->BBTasks_Action(window->ui().BBTasks, items[3]);
        QVERIFY(window->ui().BBTasks->isEnabled());
        QFile saved(m_fixture.home.File("report.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so the bytes are compared as they lie on disk and
        // the line ends have to be plain line feeds on every platform.
        QCOMPARE(saved.readAll(), report.toUtf8());  // UTF-8 without a byte-order mark
        QFile coupons(m_fixture.home.File("coupons.tsv"));
        QVERIFY(coupons.open(QIODevice::ReadOnly));
        QCOMPARE(coupons.readAll(), exported.toUtf8());

        // Only pending recipients: the report begins with an empty line.
        std::unique_ptr<WMailingRecipients> pending(Report(Map("", "p@x.org|", "")));
        QCOMPARE(pending->ReportText(), QStringLiteral("\nList of Recipients | Status: Pending\n\np@x.org\n"));
        // Nobody was delivered to, so there is nothing to export, not even a line with a dash.
        QCOMPARE(pending->ExportText(), QString());
    }

    void unwritableTarget() {
        const QString earlier = m_fixture.home.File("kept/report.txt");
        QVERIFY(WriteTextFile(earlier, "earlier"));
        // A target that cannot be created (its folder is a file) and one that is a folder.
        for (const QString& target : {m_fixture.home.File("kept/report.txt/inner.txt"), m_fixture.home.File("kept")}) {
            QVERIFY(!WMailingRecipients::WriteFile(target, "new text"));
            const QStringList errors = RecordFixture::ErrorLines();
            QVERIFY(!errors.isEmpty());
            // A failed write has to leave its line in the error log as well as return false.
            QVERIFY2(errors.last().contains(
                         "WMailingRecipients.BBTasks.Action: Serious error while writing export file... "),
                     qPrintable(errors.last()));
        }
        // The first target runs through this file as if it were a folder, and the second is the
        // folder that holds it; neither attempt may touch its content.
        QCOMPARE(ReadTextFile(earlier), QStringLiteral("earlier"));
        // A cancelled dialog writes nothing and enables the button again.
        std::unique_ptr<WMailingRecipients> window(Report(Map("a@x.org|", "", "")));
        // An empty file name is how the dialog reports that it was cancelled.
        WMailingRecipients::SetSaveChooser([](QWidget*, const QString&) { return QString(); });
        window->BBTasks_Action(window->ui().BBTasks, window->ui().BBTasks->menu()->actions()[1]);
        QVERIFY(window->ui().BBTasks->isEnabled());
    }
};

// Supplies main with a QApplication, which the windows need, and runs the slots in the order they
// are declared. The moc file is included below because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(DeliveryReportTest)
#include "delivery_report_test.moc"
