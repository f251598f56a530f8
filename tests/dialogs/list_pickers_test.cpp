// The sheets that ask a question before a page changes records in bulk (the profile
// pickers, the duplicate-list and merge-list dialogs): what each answers for Proceed,
// Cancel, Escape and a closed window, what it offers, and where it opens. Real
// encrypted databases, the main window as the sheets' owner.
#include "dialogs/ProfilePickers.h"
#include "dialogs/WDuplicateList.h"
#include "dialogs/WMergeList.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "widgets/SingleWindow.h"

#include <QScreen>
#include <QtTest>
#include <functional>

namespace {
// How a test ends a sheet.
enum class End { Proceed, Cancel, Escape, Close, Return };

// Works on each sheet type that has ui() with BBAction1 and BBAction2, so the tests need no shared
// base class. It triggers the ending but doesn't check that the sheet went away: a refused or
// disabled Proceed leaves the sheet open, and the caller must then end it some other way or ShowMe
// keeps waiting.
template <class W>
void Finish(W* sheet, End end) {
    switch (end) {
    case End::Proceed: sheet->ui().BBAction1->click(); break;
    case End::Cancel: sheet->ui().BBAction2->click(); break;
    case End::Escape: QTest::keyClick(sheet, Qt::Key_Escape); break;
    case End::Close: sheet->close(); break;
    case End::Return: QTest::keyClick(sheet, Qt::Key_Return); break;
    }
}
}  // namespace

// addColumn and QFETCH carry End through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(End)

class ListPickersTest : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

    // Runs act on the sheet of class W once it is shown (while ShowMe waits for it).
    template <class W>
    void WhileShown(std::function<void(W*)> act) {
        // Must be called before the blocking ShowMe or Ask: the zero timer is only queued here and
        // fires from the event loop that runs while the sheet waits. act is copied into the lambda
        // because WhileShown has returned by then. The locals that act captures by reference are
        // still alive, since the test function is itself waiting inside ShowMe.
        QTimer::singleShot(0, this, [act] {
            // The timer may fire before the sheet is up, so this keeps the event loop turning
            // until Shown() gives a window.
            QTRY_VERIFY(SingleWindow<W>::Shown());
            // Lets pending show and layout events run first, so that act reads a settled sheet.
            QCoreApplication::processEvents();
            act(SingleWindow<W>::Shown());
        });
    }
    static QStringList Rows(const Listbox* list) { return RecordFixture::Column(list, 0); }

private Q_SLOTS:
    // These rows are shared by the tests below, so a test that changes a table has to restore it.
    // The labels are deliberately unsorted and of mixed case: sorted by bytes, "beta2" comes after
    // "Zed", which mergeOffer depends on, and duplicateAnswers needs "News" to be taken.
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        for (const char* label : {"Zed", "Alpha", "News", "beta2"}) QVERIFY(RecordFixture::AddList(label));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
    }

    // chosen holds row numbers in the order they are selected. The cancelling rows include some
    // with a selection, to show that it is dropped.
    void listsPicker_data() {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<End>("end");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("third then first, in row order") << QList<int>{2, 0} << End::Proceed << false;
        QTest::newRow("nothing chosen is an empty answer") << QList<int>{} << End::Proceed << false;
        QTest::newRow("Return proceeds") << QList<int>{1} << End::Return << false;
        QTest::newRow("cancel with a choice") << QList<int>{1} << End::Cancel << true;
        QTest::newRow("escape") << QList<int>{0} << End::Escape << true;
        QTest::newRow("closed") << QList<int>{} << End::Close << true;
    }
    void listsPicker() {
        QFETCH(QList<int>, chosen);
        QFETCH(End, end);
        QFETCH(bool, cancelled);
        QStringList offered;
        QString title;
        // Starts at -1 so that the comparison with 0 fails if the lambda never ran.
        int selectedAtOpen = -1;
        WhileShown<WEditUserProfilesLists>([&](WEditUserProfilesLists* sheet) {
            Listbox* list = sheet->ui().LBRecordLists;
            offered = Rows(list);
            title = sheet->windowTitle();
            selectedAtOpen = int(list->selectionModel()->selectedRows().size());
            // Select without Clear adds to what is already selected, so the rows pile up in the
            // order of chosen, here 2 and then 0.
            for (int row : chosen) list->selectionModel()->select(list->model()->index(row, 0),
                                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            Finish(sheet, end);
        });
        const QVariantList answer = WEditUserProfilesLists::instance()->ShowMe(m_fixture.window);
        QCOMPARE(title, QString("Ondrelo | User Profiles"));
        QCOMPARE(selectedAtOpen, 0);
        // Every list, in the order the database gives them.
        QStringList stored;
        // There is no ORDER BY, so the sheet has to keep the table's own order; a sorted list
        // would fail the comparison.
        for (const DatabaseRow& row : App().DBMailingLists.Select("SELECT Label FROM Lists")) stored << row.Text("Label");
        QCOMPARE(offered, stored);
        QVariantList expected;
        if (cancelled) {
            // Cancelling answers with a list holding the one string "*2", which keeps it distinct
            // from the empty list that Proceed gives when nothing is chosen.
            expected << QString("*2");
        } else {
            QList<int> rows = chosen;
            // The answer follows row order, not selection order: {2, 0} becomes {0, 2}, so
            // offered[0] is expected before offered[2].
            std::sort(rows.begin(), rows.end());
            for (int row : rows) expected << offered[row];
        }
        QCOMPARE(answer, expected);
    }

    // The plain entry: no value on Cancel, an empty list for an empty choice.
    void listsAsk() {
        WhileShown<WEditUserProfilesLists>([](WEditUserProfilesLists* sheet) { Finish(sheet, End::Cancel); });
        QVERIFY(!WEditUserProfilesLists::Ask(m_fixture.window).has_value());
        WhileShown<WEditUserProfilesLists>([](WEditUserProfilesLists* sheet) { Finish(sheet, End::Proceed); });
        const auto none = WEditUserProfilesLists::Ask(m_fixture.window);
        // Checked before the optional is dereferenced. A value holding an empty list means
        // "proceed with none", while no value means cancelled.
        QVERIFY(none.has_value());
        QVERIFY(none->isEmpty());
    }

    // The words "first" and "second" are replaced in languagePicker by labels read from the table;
    // "*2" is compared as it stands.
    void languagePicker_data() {
        QTest::addColumn<int>("choose");  // -1: the pop-up untouched
        QTest::addColumn<End>("end");
        QTest::addColumn<QString>("answer");  // "first": the first label the table gives
        QTest::newRow("untouched") << -1 << End::Proceed << "first";
        QTest::newRow("second chosen") << 1 << End::Proceed << "second";
        QTest::newRow("cancel") << 1 << End::Cancel << "*2";
        QTest::newRow("escape") << -1 << End::Escape << "*2";
        QTest::newRow("closed") << -1 << End::Close << "*2";
    }
    void languagePicker() {
        QFETCH(int, choose);
        QFETCH(End, end);
        QFETCH(QString, answer);
        QStringList offered;
        WhileShown<WEditUserProfilesLanguage>([&](WEditUserProfilesLanguage* sheet) {
            offered = RecordFixture::PopupEntries(sheet->ui().PMReplacementLanguage);
            // The pop-up opens with its first entry already current, which is why an untouched
            // Proceed answers the first label.
            QCOMPARE(sheet->ui().PMReplacementLanguage->currentIndex(), 0);
            if (choose >= 0) sheet->ui().PMReplacementLanguage->setCurrentIndex(choose);
            Finish(sheet, end);
        });
        const QVariant result = WEditUserProfilesLanguage::instance()->ShowMe(m_fixture.window);
        QStringList stored;
        for (const DatabaseRow& row : App().DBMailingLanguages.Select("SELECT Label FROM Languages"))
            stored << row.Text("Label");
        QCOMPARE(offered, stored);
        // value() gives an empty string when the row is absent, so a short table fails the
        // comparison below instead of indexing out of range.
        if (answer == u"first") answer = stored.value(0);
        if (answer == u"second") answer = stored.value(1);
        QCOMPARE(result.toString(), answer);
    }

    // With no language at all nothing can be proceeded with: only Cancel answers.
    void languagePickerWithoutLanguages() {
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
        // Starts as true, the value the test rejects, so a lambda that never ran can't pass.
        bool proceedEnabled = true;
        WhileShown<WEditUserProfilesLanguage>([&](WEditUserProfilesLanguage* sheet) {
            proceedEnabled = sheet->ui().BBAction1->isEnabled();
            // Neither the click nor Return may end the sheet here. The visibility check has to
            // come before Cancel, which is what finally lets Ask return.
            Finish(sheet, End::Proceed);
            Finish(sheet, End::Return);
            QVERIFY(sheet->isVisible());
            Finish(sheet, End::Cancel);
        });
        const auto answer = WEditUserProfilesLanguage::Ask(m_fixture.window);
        // The languages go back in before the checks, because a failing QVERIFY leaves the
        // function at once and later tests would find the table empty.
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(!proceedEnabled);
        QVERIFY(!answer.has_value());
    }

    void statusPicker_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("choose");
        QTest::addColumn<End>("end");
        // A QVariant because the type differs by outcome: the int index of the chosen entry after
        // Proceed, the string "*2" after a cancel.
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("untouched") << "en" << -1 << End::Proceed << QVariant(0);
        QTest::newRow("blocked") << "en" << 2 << End::Proceed << QVariant(2);
        QTest::newRow("blocked in German") << "de" << 2 << End::Proceed << QVariant(2);
        QTest::newRow("disabled, then cancel") << "en" << 1 << End::Cancel << QVariant(QString("*2"));
        QTest::newRow("escape") << "de" << 1 << End::Escape << QVariant(QString("*2"));
    }
    void statusPicker() {
        QFETCH(QString, language);
        QFETCH(int, choose);
        QFETCH(End, end);
        QFETCH(QVariant, answer);
        // Has to happen before the sheet opens, so that its entries are made with the German
        // words.
        if (language == u"de") QVERIFY(InstallTranslations("de") > 0);
        QStringList offered;
        WhileShown<WEditUserProfilesStatus>([&](WEditUserProfilesStatus* sheet) {
            offered = RecordFixture::PopupEntries(sheet->ui().PMReplacementStatus);
            if (choose >= 0) sheet->ui().PMReplacementStatus->setCurrentIndex(choose);
            Finish(sheet, end);
        });
        const QVariant result = WEditUserProfilesStatus::instance()->ShowMe(m_fixture.window);
        // Removed before the comparisons, since a failing one returns early and would leave German
        // in place for the next tests.
        RemoveTranslations();
        // The position of a word is the answer: both "Blocked" and "Gesperrt" stand at index 2, so
        // the answer is 2 in either language.
        const QStringList words = language == u"de" ? QStringList{"Aktiv", "Deaktiviert", "Gesperrt"}
                                                    : QStringList{"Active", "Disabled", "Blocked"};
        QCOMPARE(offered, words);
        QCOMPARE(result, answer);
        // QVariant equality can hold between different number types, such as an int 2 and a 64-bit
        // 2, so the type is compared separately.
        QCOMPARE(result.typeId(), answer.typeId());
    }

    // Each sheet opens window-modal over the main window at 15 % of the screen height,
    // centred across.
    void placement() {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QList<QRect> frames;
        QList<Qt::WindowModality> modality;
        QList<QWidget*> owners;
        // Takes the values while the sheet is still open; they are checked after the last sheet
        // has closed. The three lists grow together, so index i means the same sheet in each.
        const auto look = [&](QWidget* sheet) {
            frames << sheet->frameGeometry();
            modality << sheet->windowModality();
            owners << sheet->parentWidget();
        };
        WhileShown<WEditUserProfilesLists>([&](WEditUserProfilesLists* sheet) { look(sheet); Finish(sheet, End::Cancel); });
        WEditUserProfilesLists::Ask(m_fixture.window);
        WhileShown<WEditUserProfilesLanguage>([&](WEditUserProfilesLanguage* sheet) { look(sheet); Finish(sheet, End::Cancel); });
        WEditUserProfilesLanguage::Ask(m_fixture.window);
        WhileShown<WEditUserProfilesStatus>([&](WEditUserProfilesStatus* sheet) { look(sheet); Finish(sheet, End::Cancel); });
        WEditUserProfilesStatus::Ask(m_fixture.window);
        WhileShown<WDuplicateList>([&](WDuplicateList* sheet) { look(sheet); Finish(sheet, End::Cancel); });
        WDuplicateList::AskLabel(m_fixture.window);
        WhileShown<WMergeList>([&](WMergeList* sheet) { look(sheet); Finish(sheet, End::Cancel); });
        // An empty source leaves no list out of the offer.
        WMergeList::AskTarget(m_fixture.window, QString());
        // Least heights, in the order the sheets are opened above: lists, language, status,
        // duplicate, merge. A sheet added there needs its height at the same position here.
        const QList<int> heights = {206, 149, 148, 165, 148};
        // Guards the loop, which indexes frames by the positions of heights.
        QCOMPARE(frames.size(), heights.size());
        for (int i = 0; i < heights.size(); ++i) {
            QVERIFY(frames[i].width() >= 450);
            QVERIFY2(frames[i].height() >= heights[i], qPrintable(QString::number(frames[i].height())));
            const QString where = QStringLiteral("%1,%2 on %3x%4").arg(frames[i].x()).arg(frames[i].y())
                                      .arg(screen.width()).arg(screen.height());
            // Worked out from a width of 450, not from the measured frame. On a screen 1920 wide,
            // x must be 735, give or take one pixel.
            QVERIFY2(qAbs(frames[i].x() - (screen.width() - 450) / 2) <= 1, qPrintable(where));
            // Multiplies before dividing, because 15 / 100 in integers would be 0. A height of
            // 1080 gives 162.
            QVERIFY2(qAbs(frames[i].y() - screen.height() * 15 / 100) <= 1, qPrintable(where));
            QCOMPARE(modality[i], Qt::WindowModal);
            QCOMPARE(owners[i], static_cast<QWidget*>(m_fixture.window));
        }
    }

    // The label is checked while it is typed; Proceed only for a valid one.
    void duplicateTyping() {
        QStringList seen;
        WhileShown<WDuplicateList>([&](WDuplicateList* sheet) {
            const auto& ui = sheet->ui();
            // Packs the button, the message and its colour into one string, such as "on||#000000",
            // so that each step compares as a whole.
            const auto state = [&] {
                return QStringLiteral("%1|%2|%3").arg(ui.BBAction1->isEnabled() ? "on" : "off",
                                                      ui.STVerifyRecordLabelResults->text(),
                                                      ui.STVerifyRecordLabelResults->palette().color(QPalette::WindowText).name());
            };
            seen << state();
            // A real key press, then Backspace, shows that the check runs on typing as well as on
            // setText.
            QTest::keyClick(ui.TFRecordLabel, 'S');
            seen << state();
            QTest::keyClick(ui.TFRecordLabel, Qt::Key_Backspace);
            seen << state();
            // Five texts, each with one kind of character outside A-Z, a-z and 0-9: a space, a
            // hyphen, an underscore, an apostrophe and non-ASCII letters.
            for (const char* text : {"Summer 24", "a-b", "a_b", "it's", "Grüße"}) {
                ui.TFRecordLabel->setText(text);
                seen << state();
            }
            // Emptying the field disables Proceed but leaves the last message standing, so this
            // state equals the invalid ones. After the Backspace above there was no earlier
            // message to keep.
            ui.TFRecordLabel->clear();
            seen << state();
            // 302 valid characters are accepted, so length alone is no reason for refusal.
            ui.TFRecordLabel->setText(QString(300, 'x') + "42");
            seen << state();
            Finish(sheet, End::Cancel);
        });
        QCOMPARE(WDuplicateList::instance()->ShowMe(m_fixture.window).toString(), QString("*2"));
        const QString invalid = "off|The key field contains invalid chars; please use only A-Z, a-z, 0-9.|#ff0000";
        // Ten states: three from opening and typing, five invalid texts, the cleared field and the
        // long label. The last one has an empty message but still the red colour, as only the text
        // is taken away.
        QCOMPARE(seen, QStringList({"off||#000000", "on||#000000", "off||#000000", invalid, invalid, invalid, invalid,
                                    invalid, invalid, "on||#ff0000"}));
    }

    void duplicateAnswers_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<End>("end");
        QTest::addColumn<QString>("answer");  // empty: refused, the dialog stays
        QTest::newRow("free label") << "Summer24" << End::Proceed << "Summer24";
        QTest::newRow("Return") << "Winter" << End::Return << "Winter";
        QTest::newRow("in use") << "News" << End::Proceed << "";
        // The list is stored as "News", so this row passes only if the check for a taken label
        // ignores letter case.
        QTest::newRow("in use in other letter case") << "news" << End::Proceed << "";
        QTest::newRow("cancel with a valid label") << "Summer24" << End::Cancel << "*2";
        QTest::newRow("escape") << "Summer24" << End::Escape << "*2";
        QTest::newRow("closed") << "" << End::Close << "*2";
    }
    void duplicateAnswers() {
        QFETCH(QString, label);
        QFETCH(End, end);
        QFETCH(QString, answer);
        QString refusal;
        bool stayed = false;
        WhileShown<WDuplicateList>([&](WDuplicateList* sheet) {
            QCOMPARE(sheet->windowTitle(), QString("Ondrelo | Mailing Lists"));
            sheet->ui().TFRecordLabel->setText(label);
            Finish(sheet, end);
            // With an answer expected, Finish has already ended the sheet; the rest is for a
            // refused label, where it is still open.
            if (!answer.isEmpty()) return;
            QCoreApplication::processEvents();
            // A refusal leaves Proceed enabled, unlike an invalid label, which disables it.
            stayed = sheet->isVisible() && sheet->ui().BBAction1->isEnabled();
            refusal = sheet->ui().STVerifyRecordLabelResults->text();
            // Another valid label clears the refusal.
            sheet->ui().TFRecordLabel->setText("Other");
            // Overwrites the saved text so that the comparison after the dialog fails if the
            // message outlives the new label.
            if (!sheet->ui().STVerifyRecordLabelResults->text().isEmpty()) refusal = "not cleared";
            // The refused sheet is still waiting, so it is cancelled to let AskLabel return, which
            // then gives no value.
            Finish(sheet, End::Cancel);
        });
        const auto result = WDuplicateList::AskLabel(m_fixture.window);
        if (answer.isEmpty()) {
            QVERIFY(stayed);
            QCOMPARE(refusal, QString("There already exists a mailing list using the same label."));
            QVERIFY(!result.has_value());
        } else if (answer == u"*2") {
            QVERIFY(!result.has_value());
        } else {
            QCOMPARE(result.value_or(QString()), answer);
        }
    }

    // Every list but the source, exactly, in byte order; Proceed once a row is chosen.
    void mergeOffer_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("offered");
        // "Beta" goes but "beta2" stays, so the match is on the whole label. In byte order digits
        // come before capitals and capitals before small letters, hence "9er" first and "beta2"
        // last.
        QTest::newRow("source excluded exactly") << "Beta" << QStringList{"9er", "Alpha", "News", "Zed", "beta2"};
        QTest::newRow("no source") << "" << QStringList{"9er", "Alpha", "Beta", "News", "Zed", "beta2"};
    }
    void mergeOffer() {
        QFETCH(QString, source);
        QFETCH(QStringList, offered);
        for (const char* label : {"Beta", "9er"}) QVERIFY(RecordFixture::AddList(label));
        QStringList seen;
        // Both flags start opposite to what is expected, so the checks fail unless the lambda ran.
        bool enabledBefore = true, enabledAfter = false;
        int chosenAtOpen = 0;
        WhileShown<WMergeList>([&](WMergeList* sheet) {
            seen = RecordFixture::PopupEntries(sheet->ui().PMTargetList);
            chosenAtOpen = sheet->ui().PMTargetList->currentIndex();
            enabledBefore = sheet->ui().BBAction1->isEnabled();
            Finish(sheet, End::Proceed);  // nothing chosen: nothing happens
            // Index 2 is "News" when "Beta" is the source and "Beta" when there is none, so the
            // two data rows expect different answers for the same position.
            sheet->ui().PMTargetList->setCurrentIndex(2);
            enabledAfter = sheet->ui().BBAction1->isEnabled();
            Finish(sheet, End::Proceed);
        });
        const auto result = WMergeList::AskTarget(m_fixture.window, source);
        // The two extra lists are deleted before any comparison can return early, which keeps the
        // shared table as initTestCase left it.
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label IN ('Beta', '9er')"));
        QCOMPARE(seen, offered);
        // No entry is current at the start, unlike the language pop-up, so a merge target has to
        // be picked explicitly.
        QCOMPARE(chosenAtOpen, -1);
        QVERIFY(!enabledBefore);
        QVERIFY(enabledAfter);
        QCOMPARE(result.value_or(QString()), offered[2]);
    }

    void mergeCancel_data() {
        QTest::addColumn<End>("end");
        QTest::addColumn<bool>("choose");
        QTest::newRow("cancel after a choice") << End::Cancel << true;
        QTest::newRow("cancel") << End::Cancel << false;
        QTest::newRow("escape") << End::Escape << true;
        QTest::newRow("closed") << End::Close << false;
    }
    void mergeCancel() {
        QFETCH(End, end);
        QFETCH(bool, choose);
        QString title;
        WhileShown<WMergeList>([&](WMergeList* sheet) {
            title = sheet->windowTitle();
            // A choice made before cancelling must not leak into the answer, which is "*2" with or
            // without one.
            if (choose) sheet->ui().PMTargetList->setCurrentIndex(0);
            Finish(sheet, end);
        });
        // Calls ShowMe and not AskTarget, so that the raw cancel value itself is compared.
        QCOMPARE(WMergeList::instance()->ShowMe(m_fixture.window, "News").toString(), QString("*2"));
        QCOMPARE(title, QString("Ondrelo | Mailing Lists"));
    }
};

// Supplies main() with the application object that the widgets need, then runs initTestCase
// followed by the test slots.
QTEST_MAIN(ListPickersTest)
#include "list_pickers_test.moc"
