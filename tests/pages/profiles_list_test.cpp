// The profile list of the user profiles page on real encrypted databases, in the main
// window shown offscreen: the row colours, the sort orders of the headings, the count
// label, and the click, key and delete guards with unsaved edits.
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"

#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/RecordQueries.h"
#include "texts/SayProject.h"

#include <QHeaderView>
#include <algorithm>
#include <QPainter>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

namespace {
// A list long enough to be ordered aside, with equal values in every column (equal texts
// in another letter case, umlauts, no date-time and texts that are none), so that an order
// shows which equal rows kept their places.
QVector<RecordQueries::ListedProfile> LongRowsWithTies(int extra = 300) {
    const QStringList names = {QString::fromUtf8("Ärmel"), "armel", "Zander", "zander", QString::fromUtf8("Öztürk"),
                               "Ober", QString::fromUtf8("Maß"), "Mass", "", QString::fromUtf8("Übel")};
    const QStringList dates = {"", "later", "Later", "2024-01-01 10:00:00", "2024-01-01 09:00:00", "2023-12-31 23:59:59"};
    QVector<RecordQueries::ListedProfile> rows;
    const int n = ProfileListModel::kSortAsideFrom + extra;
    for (int i = 0; i < n; ++i) {
        const QString address = QStringLiteral("p%1@example.org").arg(i % 7001);
        rows.append({i % 13 ? address : address.toUpper(), names[i % names.size()], QString::number(i % 3),
                     i % 3 ? QStringLiteral("News,OK,2024-01-01 10:00:00|") : QStringLiteral(""), i % 4 ? "OK" : "DISABLED",
                     QVariant(qint64(i % 5 * 10)), dates[(i / 7) % dates.size()]});
    }
    return rows;
}

// Every cell of every row, in the order shown.
QStringList Cells(const ProfileListModel& model) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        QString cells;
        for (int column = 0; column < ProfileListRow::ColumnCount; ++column) cells += model.CellText(row, column) + u'|';
        texts << cells + model.CellTag(row, ProfileListRow::Date).toString();
    }
    return texts;
}
}  // namespace

class ProfilesListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void countLabel_data();
    void countLabel();
    void headingsAndPaint();
    void stateColours_data();
    void stateColours();
    void sortOrders();
    void addedRowSortedAsChosen();
    void changedRowPlaced_data();
    void changedRowPlaced();
    void longListSortsAside();
    void memberCountsFollowTheRows_data();
    void memberCountsFollowTheRows();
    void savedRowsKeepTheRanks();
    void rowsRenewedBeforeTheFollowIsLostAreRepainted();
    void orderAsideIsTheOrderAtOnce_data();
    void orderAsideIsTheOrderAtOnce();
    void changeWhileOrderedAside_data();
    void changeWhileOrderedAside();
    void textsInTheUsersOrder();
    void clickWithUnsavedEdits_data();
    void clickWithUnsavedEdits();
    void keyAndSelection();
    void cancelledDeletionKeepsTheForm();

private:
    UserProfilesPage* Page() const { return f.window->PageObject<UserProfilesPage>(); }
    ModelListbox* List() const { return f.ui().Tab3LBRecords; }
    void Refresh() {
        f.window->RefreshTabs({.userProfiles = true});
        QVERIFY(RecordFixture::ProfileListRead());
    }
    // Shows row's profile as a click would, then edits the first name.
    void ShowAndEdit(int row);
    RecordFixture f;
};

void ProfilesListTest::initTestCase() {
    QVERIFY(f.Open());
    f.window->ShowPage(2);
}

void ProfilesListTest::init() {
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
    QVERIFY(RecordFixture::AddLanguage("English"));
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabUserProfiles, false);
    Refresh();
}

void ProfilesListTest::ShowAndEdit(int row) {
    QVERIFY(!Page()->Tab3LBRecords_CellClick(List(), row, 1, 0, 0));
    RecordPages::SelectRow(List(), row);
    f.ui().Tab3TFRecordFirstName->setText("Edited");
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
}

void ProfilesListTest::countLabel_data() {
    QTest::addColumn<int>("profiles");
    QTest::addColumn<QString>("label");
    QTest::newRow("none") << 0 << "0 records in database.";
    QTest::newRow("one") << 1 << "1 record in database.";
    QTest::newRow("two") << 2 << "2 records in database.";
}

void ProfilesListTest::countLabel() {
    QFETCH(int, profiles);
    QFETCH(QString, label);
    for (int i = 0; i < profiles; ++i) QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(i)));
    Refresh();
    QCOMPARE(List()->rowCount(), profiles);
    QCOMPARE(f.ui().Tab3STDBContents->text(), label);
    // The hover hint depends on whether the list holds rows.
    Page()->Tab3LBRecords_MouseEnter(List());
    QCOMPARE(f.ui().Tab3STStatus->text(),
             profiles ? QString("Click to select, context menu for tasks, DEL key to remove an entry.")
                      : QString("Click the button „Add user...“ to create a new profile."));
    // Leaving the list, the line says the page's state again.
    Page()->Tab3LBRecords_MouseExit(List());
    QCOMPARE(f.ui().Tab3STStatus->text(),
             profiles ? SayProject::StatusSelectRecord() : SayProject::StatusNoRecordsAvailable());
}

void ProfilesListTest::headingsAndPaint() {
    QStringList headings;
    for (int c = 0; c < List()->columnCount(); ++c) headings << List()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"State", "E-mail address", "Name", "Last Update Date", "Subscribed Lists"}));
    QCOMPARE(List()->horizontalHeader()->sortIndicatorSection(), -1);
    // Row backgrounds alternate by parity whatever the rows hold.
    for (const char* address : {"a@example.org", "b@example.org", "c@example.org"})
        QVERIFY(RecordFixture::AddProfile(address));
    Refresh();
    for (int row = 0; row < 3; ++row) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter g(&image);
        QVERIFY(!Page()->Tab3LBRecords_CellBackgroundPaint(List(), g, row, 2));
        g.end();
        QCOMPARE(QColor(image.pixel(5, 5)), row % 2 ? QColor(255, 255, 255) : QColor(244, 244, 244));
    }
}

void ProfilesListTest::stateColours_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("81") << "OK" << 81 << QColor(22, 62, 255);
    QTest::newRow("80") << "OK" << 80 << QColor(120, 152, 255);
    QTest::newRow("71") << "OK" << 71 << QColor(120, 152, 255);
    QTest::newRow("70") << "OK" << 70 << QColor(0, 153, 114);
    QTest::newRow("51") << "OK" << 51 << QColor(0, 153, 114);
    QTest::newRow("50") << "OK" << 50 << QColor(255, 232, 64);
    QTest::newRow("41") << "OK" << 41 << QColor(255, 232, 64);
    QTest::newRow("40") << "OK" << 40 << QColor(255, 112, 112);
    QTest::newRow("31") << "OK" << 31 << QColor(255, 112, 112);
    QTest::newRow("30") << "OK" << 30 << QColor(255, 0, 0);
    QTest::newRow("0") << "OK" << 0 << QColor(255, 0, 0);
    QTest::newRow("-2") << "OK" << -2 << QColor(255, 0, 0);
    QTest::newRow("disabled") << "DISABLED" << 90 << QColor(96, 96, 96);
    QTest::newRow("blocked") << "BLOCKED" << 10 << QColor(96, 96, 96);
}

void ProfilesListTest::stateColours() {
    QFETCH(QString, status);
    QFETCH(int, quality);
    QFETCH(QColor, colour);
    QVERIFY(RecordFixture::AddProfile("q@example.org", "", status, quality));
    Refresh();
    QCOMPARE(ProfileListRow::QualityColour(RecordPages::CellTag(List(), 0, 0).toInt()), colour);
    // The cell is drawn in that colour (a large font, so that glyphs have solid pixels).
    const QFont font = List()->font();
    QFont large = font;
    large.setPixelSize(40);
    List()->setFont(large);
    List()->setRowHeight(0, 60);
    QImage image(List()->columnWidth(0), 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    QVERIFY(Page()->Tab3LBRecords_CellTextPaint(List(), g, 0, 0, 4, 30));
    g.end();
    List()->setFont(font);
    bool found = false;
    for (int x = 0; x < image.width() && !found; ++x)
        for (int y = 0; y < image.height() && !found; ++y) found = QColor(image.pixel(x, y)) == colour;
    QVERIFY(found);
}

void ProfilesListTest::sortOrders() {
    QVERIFY(RecordFixture::AddProfile("a@example.org", "", "OK", 100, "Zoe", "", "English", "2024-05-06 18:00:00"));
    QVERIFY(RecordFixture::AddProfile("B@example.org", "", "DISABLED", 50, "amy", "", "English", "2024-05-06 09:00:00"));
    QVERIFY(RecordFixture::AddProfile("c@example.org", "", "OK", 9, "Bob", "", "English", "not a date"));
    QVERIFY(RecordFixture::AddProfile("d@example.org", "", "OK", 10, "", "Carl", "English", "2023-01-01 00:00:00"));
    Refresh();
    QHeaderView* header = List()->horizontalHeader();
    const auto sortBy = [&](int column, Qt::SortOrder order) {
        header->setSortIndicator(column, order);
        return RecordFixture::Column(List(), 1);
    };
    QCOMPARE(sortBy(0, Qt::AscendingOrder),
             (QStringList{"B@example.org", "c@example.org", "d@example.org", "a@example.org"}));
    QCOMPARE(sortBy(0, Qt::DescendingOrder),
             (QStringList{"a@example.org", "d@example.org", "c@example.org", "B@example.org"}));
    // The full stored date-time: two updates on one day by their time; no date first.
    QCOMPARE(sortBy(3, Qt::AscendingOrder),
             (QStringList{"c@example.org", "d@example.org", "B@example.org", "a@example.org"}));
    // Texts ignore letter case.
    QCOMPARE(sortBy(1, Qt::AscendingOrder),
             (QStringList{"a@example.org", "B@example.org", "c@example.org", "d@example.org"}));
    sortBy(2, Qt::AscendingOrder);
    QCOMPARE(RecordFixture::Column(List(), 2), (QStringList{"amy ", "Bob ", "Carl", "Zoe "}));
    // The handler gives the same orders as the cells.
    int result = 0;
    header->setSortIndicator(1, Qt::AscendingOrder);
    QVERIFY(Page()->Tab3LBRecords_CompareRows(List(), 1, 2, 0, result));  // B (-1) before c (9)
    QCOMPARE(result, -1);
    QVERIFY(Page()->Tab3LBRecords_CompareRows(List(), 2, 1, 3, result));  // no date before a date
    QCOMPARE(result, -1);
    QVERIFY(!Page()->Tab3LBRecords_CompareRows(List(), 0, 1, 2, result));
    // The selection follows its row through a sort.
    RecordPages::SelectRow(List(), Page()->RowOfKey("c@example.org"));
    sortBy(0, Qt::DescendingOrder);
    QCOMPARE(RecordPages::SelectedRow(List()), 2);
    QCOMPARE(Page()->RowKey(RecordPages::SelectedRow(List())), QString("c@example.org"));
}

// One changed row is moved to where a whole sort of the list puts it: by every column, both
// ways, among equal rows by its place before.
void ProfilesListTest::changedRowPlaced_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("changed");
    for (int column = 0; column < ProfileListRow::ColumnCount; ++column)
        for (int order : {int(Qt::AscendingOrder), int(Qt::DescendingOrder)})
            for (int changed : {0, 3, 7, 11}) {
                const QByteArray name = QByteArray::number(column) + (order == Qt::AscendingOrder ? " up, row " : " down, row ") +
                                        QByteArray::number(changed);
                QTest::newRow(name.constData()) << column << order << changed;
            }
}

void ProfilesListTest::changedRowPlaced() {
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(int, changed);
    // Twelve rows with many equal values in every column, two of them with no date-time.
    QVector<RecordQueries::ListedProfile> rows;
    for (int i = 0; i < 12; ++i)
        rows.append({QStringLiteral("p%1@example.org").arg(i % 5), QStringLiteral("N%1").arg(i % 3), QString(),
                     i % 2 ? QStringLiteral("News,OK,2024-01-01 10:00:00|") : QString(), i % 4 ? "OK" : "DISABLED",
                     QVariant(qint64(i % 3 * 10)),
                     i % 6 == 5 ? QString(i % 4 == 1 ? "" : "soon") : QStringLiteral("2024-01-0%1 10:00:00").arg(1 + i % 3)});
    ProfileListModel placed, sorted;
    placed.Replace(rows);
    placed.sort(column, Qt::SortOrder(order));
    sorted.Replace(rows);
    sorted.sort(column, Qt::SortOrder(order));
    const RecordQueries::ProfileRow edit = RecordQueries::BuildProfileRow(
        "p2@example.org", "N1", "", "News,OPTIN,2024-01-01 10:00:00|", "OK", 10, "2024-01-02 10:00:00");
    placed.SetRow(changed, edit);
    sorted.SetRow(changed, edit);
    const int at = placed.Place(changed, column, Qt::SortOrder(order));
    sorted.sort(column, Qt::SortOrder(order));
    const auto cells = [](const ProfileListModel& model) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.CellText(row, ProfileListRow::State) + model.CellText(row, ProfileListRow::Address) +
                         model.CellTag(row, ProfileListRow::Date).toString() + model.CellText(row, ProfileListRow::Lists);
        return texts;
    };
    QCOMPARE(cells(placed), cells(sorted));
    QCOMPARE(placed.CellText(at, ProfileListRow::Lists), QString("News → Opt-In"));
}

// A list this long is ordered on a worker thread: the window keeps the rows as they were,
// with the busy pointer over them and the wait notice in the status line (what it said
// before comes back with the order), until the order arrives; the selection follows its row.
// The lists page reads a list's member counts from the held profiles, kept as the rows
// change: they are the file's counts once the table is read (counted aside for a long one,
// with a change made meanwhile), and after rows are changed, added and removed by other
// work on the page's connection and by the page itself.
void ProfilesListTest::memberCountsFollowTheRows_data() {
    QTest::addColumn<int>("profiles");
    QTest::newRow("a short list") << 40;
    QTest::newRow("a long list, counted aside") << ProfileListModel::kSortAsideFrom + 40;
}

void ProfilesListTest::memberCountsFollowTheRows() {
    QFETCH(int, profiles);
    const QString at = QStringLiteral(",2024-01-05 10:00:00|");
    // The forms the counts tell apart: a state each, a label that heads or ends another, a
    // label in other letter case, an unknown state, a bad date-time, a missing field, a
    // list twice (its first entry counts), none.
    const QStringList forms = {
        "News,OK" + at,
        "Other,OK" + at + "News,OPTIN" + at,
        "NewsLetter,OK" + at + "TheNews,OPTOUT" + at,
        "news,OK" + at + "NEWS,OPTOUT" + at,
        "News,MAYBE" + at,
        "News,OK,yesterday|",
        "News,OK|",
        "News,OPTOUT" + at + "News,OK" + at + "Offers,OPTIN" + at,
        QString(),
    };
    const QStringList labels = {"News", "Other", "NewsLetter", "TheNews", "news", "NEWS", "Offers", "Nothing"};
    Database& db = App().DBUserProfiles;
    QVERIFY(db.Begin());
    for (int i = 0; i < profiles; ++i)
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(i), forms[i % forms.size()]));
    QVERIFY(db.Commit());
    Refresh();
    ProfileListModel* model = ProfileListRow::Model(List());
    const auto differences = [&] {
        QStringList differ;
        for (const QString& label : labels) {
            RecordQueries::MemberCounts file;
            QString error;
            if (!RecordQueries::CountListMembers(db, label, file, &error)) return QStringList{error};
            const std::optional<RecordQueries::MemberCounts> kept = model->KeptMemberCounts(label);
            if (!kept || kept->members != file.members || kept->subscribers != file.subscribers ||
                kept->optIn != file.optIn || kept->optOut != file.optOut)
                differ << QStringLiteral("%1: kept %2, file %3/%4/%5/%6")
                              .arg(label, kept ? QStringLiteral("%1/%2/%3/%4").arg(kept->members).arg(kept->subscribers)
                                                         .arg(kept->optIn).arg(kept->optOut)
                                               : QStringLiteral("none"))
                              .arg(file.members).arg(file.subscribers).arg(file.optIn).arg(file.optOut);
        }
        return differ;
    };
    // Changed at once, as a self-service run does it on the page's connection (a long
    // list's counts are then still being made aside).
    QVERIFY(ProfileRowsByHand::Exec(
        db, "UPDATE UserProfiles SET SubscribedLists = ? WHERE EMailAddress = 'p0@example.org'", {"Offers,OK" + at}));
    model->CatchUp(db);
    QTRY_VERIFY2(differences().isEmpty(), qPrintable(differences().join(u'\n')));
    // Changed, added and removed by other work: spread over the list, as many as a catch-up
    // reads again.
    const int spread = std::max(7, 3 * profiles / int(ProfileListCatchUp::kAtMost));
    QVERIFY(ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET SubscribedLists = ? WHERE rowid % ? = 3",
                                    {"News,OPTIN" + at, spread}));
    QVERIFY(RecordFixture::AddProfile(QStringLiteral("new@example.org"), "TheNews,OK" + at + "News,OPTOUT" + at));
    QVERIFY(ProfileRowsByHand::Exec(db, "DELETE FROM UserProfiles WHERE rowid % ? = 5", {spread + 4}));
    model->CatchUp(db);
    QVERIFY2(differences().isEmpty(), qPrintable(differences().join(u'\n')));
    // Written by the page, which puts the stored text into its row itself.
    const int row = Page()->RowOfKey("p1@example.org");
    QVERIFY(row >= 0);
    QVERIFY(ProfileRowsByHand::Exec(
        db, "UPDATE UserProfiles SET SubscribedLists = ? WHERE EMailAddress = 'p1@example.org'", {"NEWS,OK" + at}));
    model->SetLists(row, "NEWS,OK" + at);
    QVERIFY2(differences().isEmpty(), qPrintable(differences().join(u'\n')));
    model->CatchUp(db);
    QVERIFY2(differences().isEmpty(), qPrintable(differences().join(u'\n')));
    // Rows the page deleted, which it removes from the list itself.
    const QString first = model->Address(0), third = model->Address(2);
    QVERIFY(ProfileRowsByHand::Exec(db, "DELETE FROM UserProfiles WHERE EMailAddress IN (?, ?)", {first, third}));
    model->RemoveRowsAt({0, 2});
    QVERIFY2(differences().isEmpty(), qPrintable(differences().join(u'\n')));
}

// A catch-up that reads rows again and then meets one it cannot follow (a row moved to
// another rowid) leaves the held rows stale for a later reading; the rows it renewed before
// that already show their stored values, so the view is told to paint them anew.
void ProfilesListTest::rowsRenewedBeforeTheFollowIsLostAreRepainted() {
    Database& db = App().DBUserProfiles;
    QVERIFY(db.Begin());
    for (int i = 0; i < 10; ++i) QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(i), QString()));
    QVERIFY(db.Commit());
    Refresh();
    ProfileListModel* model = ProfileListRow::Model(List());
    QVERIFY(ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET FirstName = 'Renewed' WHERE EMailAddress = 'p0@example.org'"));
    QVERIFY(ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET rowid = 1000 WHERE EMailAddress = 'p5@example.org'"));
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    model->CatchUp(db);
    const int row = Page()->RowOfKey("p0@example.org");
    QVERIFY(row >= 0);
    QVERIFY2(model->CellText(row, ProfileListRow::Name).contains("Renewed"), qPrintable(model->CellText(row, ProfileListRow::Name)));
    QVERIFY2(changed.count() + reset.count() > 0, "the renewed row was never repainted");
}

void ProfilesListTest::longListSortsAside() {
    const int n = ProfileListModel::kSortAsideFrom;
    QVERIFY(App().DBUserProfiles.Begin());
    for (int i = 0; i < n; ++i)
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(n - i, 6, 10, QLatin1Char('0')), "", "OK",
                                          i % 100, "", QStringLiteral("Last%1").arg(i)));
    QVERIFY(App().DBUserProfiles.Commit());
    Refresh();
    QCOMPARE(RecordPages::RowCount(List()), n);
    const QString first = Page()->RowKey(0);
    RecordPages::SelectRow(List(), 0);
    Label* status = f.ui().Tab3STStatus;
    status->setText(QStringLiteral("Before the sort"));
    List()->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    QCOMPARE(Page()->RowKey(0), first);
    QCOMPARE(List()->viewport()->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(status->text(), SayProject::PleaseWaitDBAccess());
    QTRY_COMPARE(Page()->RowKey(0), QString("p000001@example.org"));
    QCOMPARE(Page()->RowKey(n - 1), first);
    QCOMPARE(RecordPages::SelectedRow(List()), n - 1);
    QCOMPARE(List()->viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(status->text(), QStringLiteral("Before the sort"));
    // The ranks of every text column were made beside the first order (each on a worker of
    // its own, so on a busy machine one may still be on its way): once they are in, a click
    // waits for the order alone, still computed aside for a list this long.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    List()->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    QTRY_COMPARE(Page()->RowKey(0), QString("p020000@example.org"));  // Last0
    QTRY_COMPARE(List()->viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(status->text(), QStringLiteral("Before the sort"));
    // Read anew, the list has its ranks made again. A second click while the first order
    // is still on its way: one notice, the text before the first click given back once the
    // last order has arrived. (A list this long is read again aside.)
    Refresh();
    QTRY_COMPARE(RecordPages::RowCount(List()), n);
    status->setText(QStringLiteral("Before the sort"));
    List()->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    List()->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    // Read aside, the rows may have had their ranks made by the time they are shown: then
    // the order is there at once and no notice is due.
    if (Page()->RowKey(0) != first) QCOMPARE(status->text(), SayProject::PleaseWaitDBAccess());
    QTRY_COMPARE(Page()->RowKey(0), first);
    QTRY_COMPARE(List()->viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(status->text(), QStringLiteral("Before the sort"));
    List()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

// Saved rows of a long list take their places in the orders of the text columns alone: a
// click on a heading orders at once afterwards, as a ranking of the whole list made anew
// orders, also with equal texts, umlauts and rows deleted; a row placed where no rank is
// free between its neighbours has the column ranked anew, aside.
void ProfilesListTest::savedRowsKeepTheRanks() {
    const int n = ProfileListModel::kSortAsideFrom + 100;  // long also after the deletions
    const QStringList names = {QString::fromUtf8("Ärmel"), "armel", "Zander", "zander", QString::fromUtf8("Öztürk"),
                               "Ober", QString::fromUtf8("Maß"), "Mass", "", QString::fromUtf8("Übel")};
    QVector<RecordQueries::ListedProfile> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("p%1@example.org").arg(i), names[i % names.size()], QString::number(i % 7),
                     i % 3 ? QStringLiteral("News,OK,2024-01-01 10:00:00|") : QStringLiteral(""), "OK",
                     QVariant(qint64(i % 100)), QStringLiteral("2024-01-01 10:00:00")});
    ProfileListModel model;
    model.Replace(rows);
    // Every text column's ranks made (aside, as for a long list) before the changes begin.
    for (int column : {ProfileListRow::Address, ProfileListRow::Name, ProfileListRow::Lists}) {
        model.SortAside(column, Qt::AscendingOrder);
        QTRY_VERIFY_WITH_TIMEOUT(!model.SortingAside(), 60000);
    }
    const auto addresses = [](const ProfileListModel& m) {
        QStringList texts;
        for (int row = 0; row < m.rowCount(); ++row) texts << m.Address(row);
        return texts;
    };
    // Whether every text column orders as a whole new ranking does, both ways, at once.
    const auto ordersAsNew = [&] {
        ProfileListModel fresh;
        fresh.Replace(rows);
        for (int column : {ProfileListRow::Address, ProfileListRow::Name, ProfileListRow::Lists})
            for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                model.ShowEveryProfile();
                if (!model.Ranked(column)) return false;
                model.sort(column, order);
                fresh.ShowEveryProfile();
                fresh.sort(column, order);
                if (addresses(model) != addresses(fresh)) return false;
            }
        return true;
    };
    const auto save = [&](const QString& address, const QString& to, const QString& first, const QString& last,
                          const QString& lists) {
        const int row = model.RowOf(address);
        QVERIFY(row >= 0);
        model.SetRow(row, RecordQueries::BuildProfileRow(to, first, last, lists, "OK", 50, "2024-02-02 10:00:00"));
        for (RecordQueries::ListedProfile& p : rows)
            if (p.address == address) p = {to, first, last, lists, "OK", QVariant(qint64(50)), "2024-02-02 10:00:00"};
    };
    // Rows deleted first: the ranks of the others stay.
    QList<int> gone = {model.RowOf("p3@example.org"), model.RowOf("p400@example.org"), model.RowOf("p20099@example.org")};
    std::sort(gone.begin(), gone.end());
    model.RemoveRowsAt(gone);
    rows.removeIf([](const RecordQueries::ListedProfile& p) {
        return p.address == u"p3@example.org" || p.address == u"p400@example.org" || p.address == u"p20099@example.org";
    });
    // Equal to other rows' texts, in another letter case, an umlaut beside its letter, the
    // first and the last of an order, a changed address, a subscription changed.
    save("p5@example.org", "p5@example.org", "armel", "3", "News,OK,2024-01-01 10:00:00|");
    save("p17@example.org", "p17@example.org", QString::fromUtf8("ÄRMEL"), "3", "");
    save("p100@example.org", QString::fromUtf8("Ärger@example.org"), "", "", "News,OPTIN,2024-01-01 10:00:00|");
    save("p200@example.org", "a@example.org", "A", "", "Offers,OK,2024-01-01 10:00:00|");
    save("p300@example.org", "zzz@example.org", QString::fromUtf8("Zz Ö"), "", "News,OK,2024-01-01 10:00:00|");
    save("p301@example.org", "p301@example.org", "Mast", "1", "News,OK,2024-01-01 10:00:00|");
    save("p17@example.org", "p17@example.org", QString::fromUtf8("Öl"), "6", "");  // saved twice
    QVERIFY(ordersAsNew());
    // Each name between the one saved before and the texts below it: the gap between two
    // neighbours runs out, and the column is ranked anew.
    for (int k = 1; k <= 40; ++k)
        save(QStringLiteral("p%1@example.org").arg(1000 + k), QStringLiteral("p%1@example.org").arg(1000 + k),
             QStringLiteral("B") + QString(k, u'a') + u'z', "", "");
    for (int column : {ProfileListRow::Address, ProfileListRow::Name, ProfileListRow::Lists}) {
        model.ShowEveryProfile();
        model.SortAside(column, Qt::AscendingOrder);
        QTRY_VERIFY_WITH_TIMEOUT(!model.SortingAside(), 60000);
    }
    QVERIFY(ordersAsNew());
}

// A long list's order computed on a worker is the order a sort at once gives, for every
// column both ways, from a list shown in another order.
void ProfilesListTest::orderAsideIsTheOrderAtOnce_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    for (int column = 0; column < ProfileListRow::ColumnCount; ++column)
        for (int order : {int(Qt::AscendingOrder), int(Qt::DescendingOrder)})
            QTest::newRow(qPrintable(QStringLiteral("column %1 %2").arg(column).arg(order == Qt::AscendingOrder ? "up" : "down")))
                << column << order;
}

void ProfilesListTest::orderAsideIsTheOrderAtOnce() {
    QFETCH(int, column);
    QFETCH(int, order);
    const QVector<RecordQueries::ListedProfile> rows = LongRowsWithTies();
    ProfileListModel aside, atOnce;
    for (ProfileListModel* model : {&aside, &atOnce}) {
        model->Replace(rows);
        model->sort((column + 1) % ProfileListRow::ColumnCount, Qt::DescendingOrder);
    }
    QSignalSpy sorted(&aside, &ProfileListModel::Sorted);
    aside.SortAside(column, Qt::SortOrder(order));
    QVERIFY(aside.SortingAside());
    QTRY_VERIFY_WITH_TIMEOUT(!aside.SortingAside(), 60000);
    QCOMPARE(sorted.count(), 1);
    atOnce.sort(column, Qt::SortOrder(order));
    QCOMPARE(Cells(aside), Cells(atOnce));
    if (column != ProfileListRow::Date) return;
    // What is no date-time first, by its text (as stored: letter case counts), then the
    // date-times by their moment.
    const QStringList ascending = {"", "Later", "later", "2023-12-31 23:59:59", "2024-01-01 09:00:00",
                                   "2024-01-01 10:00:00"};
    QStringList shown;
    for (int row = 0; row < aside.rowCount(); ++row) {
        const QString date = aside.CellTag(row, ProfileListRow::Date).toString();
        if (shown.isEmpty() || shown.constLast() != date) shown << date;
    }
    QStringList expected = ascending;
    if (order == Qt::DescendingOrder) std::reverse(expected.begin(), expected.end());
    QCOMPARE(shown, expected);
}

// What changes the rows shown while their order is computed aside wins over that order: the
// order shown at the end is the one of the rows as they are then (the newer click's, for a
// click), shown once, whatever arrives late.
void ProfilesListTest::changeWhileOrderedAside_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"rows read anew", "a row changed", "rows removed", "a newer click"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void ProfilesListTest::changeWhileOrderedAside() {
    QFETCH(QString, change);
    QVector<RecordQueries::ListedProfile> rows = LongRowsWithTies();
    ProfileListModel model, expected;
    model.Replace(rows);
    // The names ranked first, so that the newer click waits for its order alone.
    model.SortAside(ProfileListRow::Name, Qt::AscendingOrder);
    QTRY_VERIFY_WITH_TIMEOUT(!model.SortingAside(), 60000);
    model.ShowEveryProfile();
    QSignalSpy sorted(&model, &ProfileListModel::Sorted);
    model.SortAside(ProfileListRow::State, Qt::AscendingOrder);
    QVERIFY(model.SortingAside());
    int column = ProfileListRow::State;
    Qt::SortOrder order = Qt::AscendingOrder;
    const RecordQueries::ProfileRow edit =
        RecordQueries::BuildProfileRow("moved@example.org", "Moved", "", "", "OK", 99, "2024-02-02 10:00:00");
    if (change == u"rows read anew") {
        std::reverse(rows.begin(), rows.end());
        rows[0].profileQuality = qint64(99);
        model.Replace(rows);
        expected.Replace(rows);
    } else {
        expected.Replace(rows);
        if (change == u"a row changed") {
            for (ProfileListModel* m : {&model, &expected}) m->SetRow(3, edit);
        } else if (change == u"rows removed") {
            for (ProfileListModel* m : {&model, &expected}) m->RemoveRowsAt({0, 1, 4, 400});
        } else {
            column = ProfileListRow::Name;
            order = Qt::DescendingOrder;
            model.SortAside(column, order);
            QVERIFY(model.SortingAside());
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!model.SortingAside(), 60000);
    // Whatever was still on its way has arrived.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(sorted.count(), 1);
    expected.sort(column, order);
    QCOMPARE(Cells(model), Cells(expected));
}

// The text columns order letters as the user's locale does: Ä beside A, Ö beside O, Ü
// beside U, ß as ss, letter case ignored; descending is the reverse.
void ProfilesListTest::textsInTheUsersOrder() {
    const QStringList names = {"Zander", QString::fromUtf8("Übel"), "Ober", QString::fromUtf8("Ärmel"), "ulm",
                               QString::fromUtf8("Öztürk"), "Albers", QString::fromUtf8("Maß"), "Mast", "bauer"};
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(i), "", "OK", 100, "", names[i]));
    QVERIFY(RecordFixture::AddProfile(QString::fromUtf8("Ärger@example.org"), "", "OK", 100, "", "x"));
    QVERIFY(RecordFixture::AddProfile("Anton@example.org", "", "OK", 100, "", "y"));
    Refresh();
    QHeaderView* header = List()->horizontalHeader();
    header->setSortIndicator(2, Qt::AscendingOrder);
    const QStringList ascending = {"Albers", QString::fromUtf8("Ärmel"), "bauer", QString::fromUtf8("Maß"), "Mast",
                                   "Ober", QString::fromUtf8("Öztürk"), QString::fromUtf8("Übel"), "ulm", "x", "y", "Zander"};
    QCOMPARE(RecordFixture::Column(List(), 2), ascending);
    header->setSortIndicator(2, Qt::DescendingOrder);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(RecordFixture::Column(List(), 2), descending);
    header->setSortIndicator(1, Qt::AscendingOrder);
    QCOMPARE(RecordFixture::Column(List(), 1).mid(0, 2), (QStringList{"Anton@example.org", QString::fromUtf8("Ärger@example.org")}));
    // The page's handler compares texts in the same order.
    int result = 0;
    QVERIFY(!Page()->Tab3LBRecords_CompareRows(List(), 0, 1, 2, result));
    QVERIFY(ProfileListRow::Compare(2, {}, QString::fromUtf8("Ärmel"), {}, "Ober") < 0);
    QVERIFY(ProfileListRow::Compare(2, {}, QString::fromUtf8("übel"), {}, "Ulm") < 0);
}

void ProfilesListTest::addedRowSortedAsChosen() {
    QVERIFY(RecordFixture::AddProfile("a@example.org", "", "OK", 90));
    QVERIFY(RecordFixture::AddProfile("b@example.org", "", "OK", 20));
    QVERIFY(RecordFixture::AddProfile("c@example.org", "", "DISABLED", 70));
    Refresh();
    List()->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    RecordPages::SelectRow(List(), Page()->RowOfKey("b@example.org"));
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, "b@example.org"));
    f.ui().Tab3TFRecordFirstName->setText("Edited");
    Page()->AddProfileRow(RecordQueries::BuildProfileRow("new@example.org", "New", "One", "News,OK,2024-01-01 10:00:00|",
                                                         "OK", 50, "2024-02-03 04:05:06"));
    QCOMPARE(RecordFixture::Column(List(), 1),
             (QStringList{"c@example.org", "b@example.org", "new@example.org", "a@example.org"}));
    QCOMPARE(RecordFixture::Column(List(), 0), (QStringList{"DISABLED", "OK 20°", "OK 50°", "OK 90°"}));
    QCOMPARE(RecordPages::CellText(List(), 2, 2), QString("New One"));
    QCOMPARE(RecordPages::CellText(List(), 2, 4), QString("News → Okay"));
    QCOMPARE(RecordPages::CellTag(List(), 2, 0).toString(), QString("50"));
    QCOMPARE(RecordPages::CellTag(List(), 2, 3).toString(), QString("2024-02-03 04:05:06"));
    QCOMPARE(f.ui().Tab3STDBContents->text(), QString("4 records in database."));
    // Selection and form stay as they were.
    QCOMPARE(Page()->RowKey(RecordPages::SelectedRow(List())), QString("b@example.org"));
    QCOMPARE(f.ui().Tab3TFRecordFirstName->text(), QString("Edited"));
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), QString("b@example.org"));
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
}

void ProfilesListTest::clickWithUnsavedEdits_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << 2;
    QTest::newRow("proceed") << 1;
}

void ProfilesListTest::clickWithUnsavedEdits() {
    QFETCH(int, answer);
    QVERIFY(RecordFixture::AddProfile("one@example.org"));
    QVERIFY(RecordFixture::AddProfile("two@example.org"));
    Refresh();
    ShowAndEdit(0);
    f.window->DBStatus.insert(DBStatusKey::SelectedEntryTabUserProfiles, 0);
    DialogueAnswers answers;
    answers.Queue({answer});
    const bool swallowed = Page()->Tab3LBRecords_CellClick(List(), 1, 0, 0, 0);
    QCOMPARE(answers.shown, 1);
    QCOMPARE(swallowed, answer == 2);
    if (answer == 2) {
        QCOMPARE(f.ui().Tab3TFRecordFirstName->text(), QString("Edited"));
        QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), QString("one@example.org"));
        QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
        QCOMPARE(f.Status(DBStatusKey::SelectedEntryTabUserProfiles).toInt(), 0);
        QCOMPARE(RecordPages::SelectedRow(List()), 0);
    } else {
        QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), QString("two@example.org"));
        QCOMPARE(f.ui().Tab3TFRecordFirstName->text(), QString("Ann"));
        QVERIFY(!f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
        QCOMPARE(f.Status(DBStatusKey::SelectedEntryTabUserProfiles).toInt(), 1);
    }
}

void ProfilesListTest::keyAndSelection() {
    QVERIFY(RecordFixture::AddProfile("one@example.org"));
    QVERIFY(RecordFixture::AddProfile("two@example.org"));
    Refresh();
    // A key loads the selected row.
    RecordPages::SelectRow(List(), 1);
    Page()->Tab3LBRecords_KeyUp(List(), QString());
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), QString("two@example.org"));
    // Two selected rows empty the form and show the edit hint.
    List()->selectAll();
    QVERIFY(!f.ui().Tab3TFRecordEMail->isEnabled());
    QVERIFY(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString().isEmpty());
    QCOMPARE(f.ui().Tab3STStatus->text(), QString("Edit the selected record or choose another one."));
    // Delete with unsaved edits asks first; Cancel deletes nothing.
    RecordPages::SelectRow(List(), 0);
    ShowAndEdit(0);
    DialogueAnswers answers;
    answers.Queue({2});
    Page()->Tab3LBRecords_KeyUp(List(), QString(QChar(127)));
    QCOMPARE(answers.kinds, QStringList{"two"});
    QCOMPARE(List()->rowCount(), 2);
    QCOMPARE(f.ui().Tab3TFRecordFirstName->text(), QString("Edited"));
}

void ProfilesListTest::cancelledDeletionKeepsTheForm() {
    QVERIFY(RecordFixture::AddProfile("one@example.org"));
    Refresh();
    RecordPages::SelectRow(List(), 0);
    ShowAndEdit(0);
    DialogueAnswers answers;
    answers.Queue({2});
    Page()->Tab3BBDeleteRecords_Action(f.ui().Tab3BBDeleteRecords);
    QCOMPARE(answers.shown, 1);
    QCOMPARE(List()->rowCount(), 1);
    QCOMPARE(f.ui().Tab3TFRecordFirstName->text(), QString("Edited"));
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    // Confirmed, it deletes.
    answers.Queue({1});
    Page()->Tab3BBDeleteRecords_Action(f.ui().Tab3BBDeleteRecords);
    QTRY_COMPARE(List()->rowCount(), 0);
    QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles").toInt(), 0);
}

QTEST_MAIN(ProfilesListTest)
#include "profiles_list_test.moc"
