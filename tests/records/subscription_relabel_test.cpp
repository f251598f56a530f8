// A list's new label over the stored subscriptions of a profile: only the list's own entries
// change (a pending one goes, the others become members under the new label), everything
// else is kept, and a text without an entry of the list is left exactly as it is.
#include "records/ListSubscriptionEdits.h"

#include <QtTest>

class SubscriptionRelabelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheListsEntriesMove_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("changed");
        const auto row = [](const char* name, const char* before, const char* after, bool changed) {
            QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(after) << changed;
        };
        row("member", "News,OK,d1|Other,OK,d2|", "Renamed,OK,d1|Other,OK,d2|", true);
        row("at the end", "Other,OK,d2|News,OK,d1|", "Other,OK,d2|Renamed,OK,d1|", true);
        row("pending goes", "News,OPTIN,d1|Other,OK,d2|", "Other,OK,d2|", true);
        row("opt-out becomes a member", "News,OPTOUT,d1|", "Renamed,OK,d1|", true);
        row("a longer label is another list", "Newsletter,OK,d1|xNews,OK,d2|", "Newsletter,OK,d1|xNews,OK,d2|", false);
        row("the label in a date", "Other,OK,News,|", "Other,OK,News,|", false);
        row("no entry: kept as stored", "Other,OK,d2||Old,OK", "Other,OK,d2||Old,OK", false);
        row("empty segments and no last bar", "Other,OK,d2||News,OK,d1", "Other,OK,d2|Renamed,OK,d1|", true);
        row("one comma is no entry", "News,OK|Other,OK,d2|", "News,OK|Other,OK,d2|", false);
        row("one comma beside an entry", "News,OK|News,OK,d1|", "News,OK|Renamed,OK,d1|", true);
        row("twice", "News,OK,d1|News,OPTIN,d2|News,OK,d3|", "Renamed,OK,d1|Renamed,OK,d3|", true);
        row("empty", "", "", false);
        row("other alphabets", "Ünï,OK,d|News,OK,d1|", "Ünï,OK,d|Renamed,OK,d1|", true);
    }
    void onlyTheListsEntriesMove() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, changed);
        bool moved = !changed;
        QCOMPARE(ListSubscriptionEdits::Relabeled(before, QStringLiteral("News"), QStringLiteral("Renamed"), moved), after);
        QCOMPARE(moved, changed);
    }
};

QTEST_GUILESS_MAIN(SubscriptionRelabelTest)
#include "subscription_relabel_test.moc"
