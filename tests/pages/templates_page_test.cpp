// The templates page on real encrypted databases in a temporary home, with the main
// window shown offscreen and the local SMTP server: the record list with its guarded
// loading, keys and hover texts, the form sign, the update with its outcomes, the reset,
// and the task menu (print, save attachments, link check, preview).
#include "contentwindows/WPrintMailing.h"
#include "contentwindows/WValidateLinks.h"
#include "htmleditorwindows/MailingTargets.h"
#include "pages/FormSign.h"
#include "pages/WMainTexts.h"
#include "pages/EditorPanel.h"
#include "pages/templates/TemplatesPage.h"
#include "sending/SendEngine.h"
#include "storage/LastNativePath.h"
#include "support/PageFixture.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QJsonArray>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QtTest>

namespace {
// The form sign's fill tells the page's state in these tests: blue while nothing is edited, red
// while an edited form lacks a required field, green once an edited form can be stored.
const QColor kBlue(120, 152, 255);
const QColor kRedFill(255, 112, 112);
const QColor kGreenFill(178, 243, 226);

// The text a PDF written by the program shows: its streams inflated, the glyph codes of
// its text operators mapped back through the fonts' ToUnicode tables. White space is left out.
QString PdfText(const QString& path) {
    // Works on the raw bytes in two passes: the first collects the glyph tables of all streams,
    // the second reads the text. A table may stand behind the text that uses it, so the passes
    // can't be merged.
    const QByteArray pdf = ReadFile(path);
    QList<QByteArray> streams;
    // After a stream is read, pos stands on its "endstream"; the step of 6 carries the search past
    // the "stream" inside that word, which begins 3 bytes in.
    for (qsizetype pos = pdf.indexOf("stream"); pos >= 0; pos = pdf.indexOf("stream", pos + 6)) {
        if (pos >= 3 && pdf.mid(pos - 3, 3) == "end") continue;
        qsizetype start = pos + 6;
        // The keyword is followed by a line break that isn't part of the data. Left in, it would
        // shift the zlib header and the inflating would fail.
        if (pdf.at(start) == '\r') ++start;
        if (pdf.at(start) == '\n') ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        // The dictionary in front of the keyword names the filter. Streams without FlateDecode are
        // taken as they are.
        const QByteArray dictionary = pdf.mid(pdf.lastIndexOf("<<", pos), pos - pdf.lastIndexOf("<<", pos));
        QByteArray data = pdf.mid(start, end - start);
        if (dictionary.contains("FlateDecode")) {
            // qUncompress expects the unpacked size as four big-endian bytes before the zlib data,
            // which a PDF doesn't store. An estimate is put there: 100 packed bytes give 100 * 64
            // + 4096 = 10496, written as 00 00 29 00.
            QByteArray sized(4, '\0');
            const quint32 hint = quint32(data.size()) * 64 + 4096;
            for (int i = 0; i < 4; ++i) sized[i] = char((hint >> (24 - 8 * i)) & 0xff);
            data = qUncompress(sized + data);
        }
        streams << data;
        pos = end;
    }
    // One table serves all fonts of the file; a later entry for the same glyph code replaces the
    // earlier one.
    QHash<uint, QString> glyphs;
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (const QByteArray& stream : streams) {
        const QString text = QString::fromLatin1(stream);
        // A bfchar line pairs a glyph code with its character: "<0003> <0041>" maps glyph 3 to
        // "A".
        static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
        // A bfrange line holds the first glyph, the last glyph and either one start character or a
        // bracketed list of characters.
        static const QRegularExpression range(
            QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
        // Takes the first four hex digits, one UTF-16 unit. A glyph that stands for several
        // characters, such as "<00660069>" for "fi", therefore yields just "f".
        const auto unicodeOf = [](const QString& code) { return QString(QChar(char16_t(code.left(4).toUInt(nullptr, 16)))); };
        // A stream can hold several such blocks, so the search goes on behind each start. The cut
        // at "endbfchar" keeps range lines, which would also match the pair pattern, out of this
        // loop.
        for (qsizetype at = text.indexOf("beginbfchar"); at >= 0; at = text.indexOf("beginbfchar", at + 1))
            for (auto m = pair.globalMatch(text.mid(at, text.indexOf("endbfchar", at) - at)); m.hasNext();) {
                const auto match = m.next();
                glyphs.insert(match.captured(1).toUInt(nullptr, 16), unicodeOf(match.captured(2)));
            }
        for (qsizetype at = text.indexOf("beginbfrange"); at >= 0; at = text.indexOf("beginbfrange", at + 1))
            for (auto m = range.globalMatch(text.mid(at, text.indexOf("endbfrange", at) - at)); m.hasNext();) {
                const auto match = m.next();
                const uint first = match.captured(1).toUInt(nullptr, 16);
                const uint last = match.captured(2).toUInt(nullptr, 16);
                QStringList codes;
                for (auto h = hex.globalMatch(match.captured(3)); h.hasNext();) codes << h.next().captured(1);
                // With a single start character the codes count up: "<0005> <0007> <0041>" gives 5
                // = "A", 6 = "B" and 7 = "C".
                for (uint g = first; g <= last; ++g) {
                    const uint i = g - first;
                    // Several codes mean a list with one character per glyph; glyphs beyond its
                    // end get no entry. A list with one code takes the other branch, which gives
                    // the same result for a range of one glyph.
                    if (codes.size() > 1) {
                        if (int(i) < codes.size()) glyphs.insert(g, unicodeOf(codes[int(i)]));
                    } else if (!codes.isEmpty()) {
                        glyphs.insert(g, QString(QChar(char16_t(codes[0].left(4).toUInt(nullptr, 16) + i))));
                    }
                }
            }
    }
    QString shown;
    // TJ takes an array in which hex strings alternate with spacing numbers, Tj a single string.
    // Text written as literal strings in parentheses isn't matched.
    static const QRegularExpression operands(QStringLiteral("(\\[[^\\]]*\\]\\s*TJ|<[0-9A-Fa-f]+>\\s*Tj)"));
    for (const QByteArray& stream : streams) {
        // The glyph tables are full of hex strings too, but those are no page text.
        if (stream.contains("beginbfchar") || stream.contains("beginbfrange")) continue;
        for (auto op = operands.globalMatch(QString::fromLatin1(stream)); op.hasNext();)
            for (auto m = hex.globalMatch(op.next().captured(1)); m.hasNext();) {
                const QString codes = m.next().captured(1);
                // Glyph codes are two bytes wide, so "<00240025>" is read as 0x24 and 0x25. A code
                // without an entry adds nothing.
                for (int i = 0; i + 4 <= codes.size(); i += 4) shown += glyphs.value(codes.mid(i, 4).toUInt(nullptr, 16));
            }
    }
    static const QRegularExpression blank(QStringLiteral("\\s"));
    // Word gaps can be drawn as mere positions, so blanks in the result wouldn't be reliable.
    // Expected texts must have theirs removed before the comparison, as print() does.
    return shown.remove(blank);
}
}  // namespace

// Drives the page partly through its widgets and partly by calling its handlers directly. The
// databases and the SMTP server are opened once and live through all tests, so each test builds
// its own records with Listed() and then loads one with Shown(). Questions are answered from
// m_answers, which must be queued before the step that asks; the numbers are button positions
// counted from 1.
class TemplatesPageTest : public PageTest {
    Q_OBJECT

    TemplatesPage* Page() const { return m_fixture.Page<TemplatesPage>(); }
    // A key that is absent from the map reads as false, the same as "no edits".
    bool Unsaved() const { return Window()->DBStatus.value("UnsavedActionsTabTemplates").toBool(); }
    QColor Fill() const { return FormSign::FillOf(ui().Tab7CSignForm); }
    QColor StatusColour() const { return ui().Tab7STStatus->palette().color(QPalette::WindowText); }
    int ArchiveRows() const { return App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(); }

    // Three templates (Beta with two attachments), listed, none shown.
    void Listed() {
        // The database is shared by all tests, so rows of earlier ones go first. A QVERIFY that
        // fails in here leaves just this helper; the test is marked as failed but its body runs
        // on.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(RecordFixture::AddTemplate("Alpha"));
        QVERIFY(RecordFixture::AddTemplate("Beta", RecordFixture::Packed({{"a.txt", 10}, {"b.txt", 20}}), "Beta subject"));
        QVERIFY(RecordFixture::AddTemplate("Gamma"));
        // The form is emptied before the list is filled again, so that no record of an earlier
        // test stays on show.
        QVERIFY(Window()->ResetTabForm(MainPage::Templates));
        QVERIFY(Window()->RefreshTabs({.templates = true}));
        Window()->ShowPage(6);
    }
    // Returns what the handler returns: true when it swallowed the click, false when the row was
    // loaded.
    bool Click(int row) { return Page()->Tab7LBRecords_CellClick(ui().Tab7LBRecords, row, 1, 0, 0); }
    // Shows a row as a click does and selects it.
    void Shown(int row) {
        QVERIFY(!Click(row));
        // Calling the handler skips the list's own part of a click, so the selection is made here.
        // The steps that act on the selected row need it.
        RecordPages::SelectRow(ui().Tab7LBRecords, row);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        // Server and settings are given the same login, so that preview() can hand its message
        // over.
        m_fixture.UseSmtpSettings("mailer", "secret");
    }
    void cleanup() {
        // Runs after every test and after every data row.
        QVERIFY(m_fixture.Settle());
        // Several tests, sign() and handOver() among them, end with edits on the form. The flag is
        // taken back so that it isn't carried into the next test.
        Window()->DBStatus.insert("UnsavedActionsTabTemplates", false);
    }

    // Headings, stripes, hover texts, guarded loading by click and key, the delete keys.
    void listAndLoading() {
        // Begins without records, because the hover text of an empty list differs from that of a
        // filled one.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(Window()->RefreshTabs({.templates = true}));
        Page()->Tab7LBRecords_MouseEnter(ui().Tab7LBRecords);
        QCOMPARE(ui().Tab7STStatus->text(), WMainTexts::SayInfoTemplatesListBoxEmpty());
        QCOMPARE(StatusColour(), QColor(96, 96, 96));
        Page()->Tab7LBRecords_MouseExit(ui().Tab7LBRecords);
        // With no records the line goes blank again after the hover.
        QCOMPARE(ui().Tab7STStatus->text(), QString());
        QCOMPARE(Fill(), kBlue);

        Listed();
        Listbox* list = ui().Tab7LBRecords;
        QStringList headings;
        for (int c = 0; c < 4; ++c) headings << list->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"No.", "Label", "Default subject line", "Att."}));
        QCOMPARE(RecordFixture::Column(list, 0), (QStringList{"1", "2", "3"}));
        // The column tells whether there are attachments, not how many: Beta has two and shows one
        // check mark.
        QCOMPARE(RecordFixture::Column(list, 3), (QStringList{"", "\u2714", ""}));
        QCOMPARE(ui().Tab7STStatus->text(), SayProject::StatusSelectRecord());
        Page()->Tab7LBRecords_MouseEnter(list);
        QCOMPARE(ui().Tab7STStatus->text(), WMainTexts::SayInfoRecordListBox());
        for (int row : {0, 1, 2}) {
            QImage cell(20, 10, QImage::Format_RGB32);
            // Black is neither stripe colour, so a handler that paints nothing fails the check
            // below.
            cell.fill(Qt::black);
            QPainter g(&cell);
            QVERIFY(!Page()->Tab7LBRecords_CellBackgroundPaint(list, g, row, 1));
            // The painter has to let go of the image before its pixels are read.
            g.end();
            QCOMPARE(cell.pixelColor(2, 2), row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
        }

        Shown(1);
        QCOMPARE(ui().Tab7TFRecordSubject->text(), QString("Beta subject"));
        // Loading a record unpacks its attachments into this folder of the temporary home.
        QCOMPARE(RecordFixture::FolderNames("CurrentTemplate/Attachments"), (QStringList{"a.txt", "b.txt"}));
        QVERIFY(!Unsaved());
        QCOMPARE(Fill(), kBlue);
        // Storing is offered after an edit, while the tasks are open as soon as a record is shown.
        QVERIFY(!ui().Tab7BBUpdateRecord->isEnabled());
        QVERIFY(ui().Tab7BBTasks->isEnabled());

        // setText emits textChanged just as typing does, so the page notes the edit within the
        // call and the checks need no waiting.
        ui().Tab7TFRecordSubject->setText("Edited");
        QVERIFY(Unsaved());
        QCOMPARE(Fill(), kGreenFill);
        QVERIFY(ui().Tab7BBUpdateRecord->isEnabled());
        QVERIFY(ui().Tab7BBResetRecord->isEnabled());

        // Cancelled: the click is swallowed and the edits stay.
        m_answers.Queue({2});
        QVERIFY(Click(2));
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowLoadRecordHeadline()});
        QCOMPARE(ui().Tab7TFRecordSubject->text(), QString("Edited"));
        QVERIFY(Unsaved());
        QTRY_VERIFY(m_answers.Done());
        // The headlines add up over the test and are compared as a whole list, so they are cleared
        // before the next step.
        m_answers.shown.clear();
        // The delete keys ask the load question first, then the deletion.
        m_answers.Queue({1, 2});
        // Character 127 stands for the delete key. Answer 1 lets the load go ahead and answer 2
        // refuses the deletion, which is why all three rows remain.
        Page()->Tab7LBRecords_KeyUp(list, QString(QChar(127)));
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, (QStringList{SayProject::WindowLoadRecordHeadline(),
                                               SayProject::WindowDeleteRecordHeadline()}));
        QCOMPARE(list->rowCount(), 3);
        m_answers.shown.clear();
        m_answers.Queue({1});
        // The click meets the load question once more; this time it is accepted and the edits give
        // way to Gamma.
        QVERIFY(!Click(2));
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(ui().Tab7TFRecordLabel->text(), QString("Gamma"));
        QVERIFY(!Unsaved());

        // An arrow key reloads the selected row without a question.
        m_answers.shown.clear();
        RecordPages::SelectRow(list, 0);
        // An empty string stands for a key without a character, such as an arrow. Selecting the
        // row by code doesn't load it; this handler does.
        Page()->Tab7LBRecords_KeyUp(list, QString());
        QCOMPARE(ui().Tab7TFRecordLabel->text(), QString("Alpha"));
        QCOMPARE(m_answers.shown, QStringList());

        // The label filter.
        ui().Tab7TFRecordLabel->setCursorPosition(5);
        ui().Tab7TFRecordLabel->insert(",|'");
        QCOMPARE(ui().Tab7TFRecordLabel->text(), QString("Alpha"));
        // The filter took out all three characters and the label reads as before, yet the attempt
        // counts as an edit.
        QVERIFY(Unsaved());
    }

    // A form is complete with a label, a subject and at least one of the two bodies.
    void sign_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("complete");
        QTest::newRow("complete") << "Alpha" << "S" << "T" << "H" << true;
        QTest::newRow("html only") << "Alpha" << "S" << "" << "H" << true;
        QTest::newRow("text only") << "Alpha" << "S" << "T" << "" << true;
        QTest::newRow("no body") << "Alpha" << "S" << "" << "" << false;
        QTest::newRow("no subject") << "Alpha" << "" << "T" << "" << false;
        // A single space passes as a subject; it is the empty string that counts as missing.
        QTest::newRow("blank subject") << "Alpha" << " " << "T" << "" << true;
    }
    void sign() {
        QFETCH(QString, label);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(bool, complete);
        Listed();
        // Alpha is loaded with the subject "Subject", which every data row changes, so the form
        // counts as edited in all of them.
        Shown(0);
        ui().Tab7TFRecordLabel->setText(label);
        ui().Tab7TFRecordSubject->setText(subject);
        ui().Tab7TAMessageBodyText->setPlainText(text);
        ui().Tab7TAMessageBodyHTML->setPlainText(html);
        QCOMPARE(Fill(), complete ? kGreenFill : kRedFill);
        QCOMPARE(ui().Tab7STStatus->text(), complete ? QString() : SayProject::StatusRequiredFieldMissing());
        QCOMPARE(ui().Tab7BBUpdateRecord->isEnabled(), complete);
        // Reset goes off together with the update while a required field is missing, although
        // there are edits.
        QCOMPARE(ui().Tab7BBResetRecord->isEnabled(), complete);
    }

    // The last column is the list expected afterwards. It is ordered by label, so Alpha renamed to
    // Zulu moves from the first row to the third.
    void update_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("listed");
        const QStringList before{"Alpha", "Beta", "Gamma"};
        QTest::newRow("stored, new label") << "Zulu" << SayProject::StatusRecordUpdated()
                                           << QStringList{"Beta", "Gamma", "Zulu"};
        QTest::newRow("name in use") << "Gamma" << SayProject::StatusKeyFieldAlreadyExists() << before;
        // Labels are compared without regard to case, so "gamma" collides with Gamma.
        QTest::newRow("in use in other case") << "gamma" << SayProject::StatusKeyFieldAlreadyExists() << before;
        QTest::newRow("invalid chars") << "Al pha" << SayProject::StatusKeyFieldInvalidFormat() << before;
        // This label passes the page's own checks and is refused by the trigger that update()
        // creates, which brings out the database error.
        QTest::newRow("database failure") << "Failing" << SayProject::StatusRecordUpdateFailed() << before;
    }
    void update() {
        QFETCH(QString, label);
        QFETCH(QString, message);
        QFETCH(QStringList, listed);
        Listed();
        // The trigger aborts updates to the label "Failing" and leaves others alone. A row that
        // fails midway returns before the DROP below, hence IF NOT EXISTS for the next one.
        QVERIFY(App().DBMailingTemplates.Exec(
            "CREATE TRIGGER IF NOT EXISTS RefuseFailing BEFORE UPDATE ON Templates WHEN NEW.Label = 'Failing' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Shown(0);
        ui().Tab7TFRecordLabel->setText(label);
        ui().Tab7BBUpdateRecord->click();
        // The outcome may arrive after the click has returned, so the message is awaited. The
        // checks behind it rely on that.
        QTRY_COMPARE(ui().Tab7STStatus->text(), message);
        const bool stored = message == SayProject::StatusRecordUpdated();
        QCOMPARE(Unsaved(), !stored);
        QCOMPARE(StatusColour(), stored ? QColor(22, 62, 255) : QColor(255, 0, 0));
        QCOMPARE(RecordFixture::Column(ui().Tab7LBRecords, 1), listed);
        // The numbers are positions in the list and run from 1 again after the reordering.
        QCOMPARE(RecordFixture::Column(ui().Tab7LBRecords, 0), (QStringList{"1", "2", "3"}));
        // The remembered key is the label the record has in the database. It changes with a stored
        // update alone; after a refusal it is still Alpha while the field shows the new text.
        QCOMPARE(Window()->DBStatus.value("DBKeyFieldTabTemplates").toString(), stored ? label : QString("Alpha"));
        // A refused label stays in the field so that the user can correct it.
        if (!stored) QCOMPARE(ui().Tab7TFRecordLabel->text(), label);
        QVERIFY(App().DBMailingTemplates.Exec("DROP TRIGGER RefuseFailing"));
    }

    // Reset asks every time; "Cancel" keeps the edits, the first button reloads.
    void reset() {
        Listed();
        Shown(0);
        ui().Tab7TFRecordSubject->setText("Changed");
        m_answers.Queue({2});
        ui().Tab7BBResetRecord->click();
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(ui().Tab7TFRecordSubject->text(), QString("Changed"));
        m_answers.Queue({1});
        ui().Tab7BBResetRecord->click();
        QTRY_VERIFY(m_answers.Done());
        // The headlines weren't cleared in between, so both rounds are in the list.
        QCOMPARE(m_answers.shown, (QStringList{SayProject::WindowDiscardRecordHeadline(),
                                               SayProject::WindowDiscardRecordHeadline()}));
        // This is the subject stored with the record, so the form was read again and not just
        // marked as unedited.
        QCOMPARE(ui().Tab7TFRecordSubject->text(), QString("Subject"));
        QVERIFY(!Unsaved());
    }

    // When the form is reset the HTML format bar goes off with it, and a click that still
    // reaches one of its handlers writes nothing.
    void formatBarGoesOffWithTheForm_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("record deleted, the next one shown") << "delete";
        QTest::newRow("last record deleted") << "delete last";
        QTest::newRow("form reset by the window") << "reset";
    }
    void formatBarGoesOffWithTheForm() {
        QFETCH(QString, how);
        Listed();
        if (how == "delete last") {
            // With Alpha as the sole record its deletion leaves nothing to show. The list doesn't
            // notice SQL run behind its back and has to be refreshed.
            QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label <> 'Alpha'"));
            QVERIFY(Window()->RefreshTabs({.templates = true}));
        }
        Shown(0);
        // Index 1 is the HTML page of the bodies; the format bar is on while that page is in
        // front.
        ui().Tab7TPMailBodies->setCurrentIndex(1);
        QVERIFY(ui().Tab7BBFormatHTMLStructure->isEnabled());
        QVERIFY(ui().Tab7BBFormatInsertTable->isEnabled());
        if (how == "reset") {
            QVERIFY(Window()->ResetTabForm(MainPage::Templates));
        } else {
            m_answers.Queue({1});
            ui().Tab7BBDeleteRecord->click();
            QTRY_VERIFY(m_answers.Done());
            // The form follows once the deletion is on the disk.
            QTRY_COMPARE(ui().Tab7STStatus->text(), SayProject::StatusRecordDeleted());
        }
        if (how == "delete") {
            // The next record takes the form: the bar follows the page its bodies show.
            QVERIFY(ui().Tab7TAMessageBodyHTML->isEnabled());
            QCOMPARE(ui().Tab7BBFormatHTMLStructure->isEnabled(), ui().Tab7TPMailBodies->currentIndex() == 1);
            return;
        }
        QVERIFY(!ui().Tab7TAMessageBodyHTML->isEnabled());
        for (BevelButton* button : {ui().Tab7BBFormatHTMLStructure, ui().Tab7BBFormatInsertTable,
                                    ui().Tab7BBFormatImportHTMLFile, ui().Tab7BBFormatHTMLMenu})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        // The picture is for looking at; whether it could be saved isn't checked.
        if (how == "delete last") Window()->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/templates_form_reset.png"));
        // A disabled button sends no clicks, so the handler is called directly to show that it
        // holds back by itself.
        Page()->Panel()->BBFormatHTMLStructure_Action(ui().Tab7BBFormatHTMLStructure);
        QCOMPARE(ui().Tab7TAMessageBodyHTML->toPlainText(), QString());
        QVERIFY(!Unsaved());
        // A record shown again brings the bar back with its HTML page.
        Listed();
        Shown(0);
        // The tab widget signals real changes only. Going to 0 first makes sure that the step to 1
        // is a change and reaches the page.
        ui().Tab7TPMailBodies->setCurrentIndex(0);
        ui().Tab7TPMailBodies->setCurrentIndex(1);
        QVERIFY(ui().Tab7BBFormatHTMLStructure->isEnabled());
    }

    // The common steps of the tasks and the list's context menu.
    void taskGuards() {
        Listed();
        // No record is shown yet, so the task is turned down.
        QVERIFY(!Page()->ExecuteTab7BBTasks(TemplatesPage::Task::CheckLinks));
        QVERIFY(!ui().Tab7BBTasks->isEnabled());
        QMenu menu;
        QVERIFY(!Page()->Tab7LBRecords_ConstructContextualMenu(ui().Tab7LBRecords, &menu, 0, 0));
        Shown(1);
        QVERIFY(Page()->Tab7LBRecords_ConstructContextualMenu(ui().Tab7LBRecords, &menu, 0, 0));
        // Four tasks and the separator, although the same menu already went through the refused
        // call above.
        QCOMPARE(menu.actions().size(), 5);
        QVERIFY(menu.actions().at(2)->isSeparator());
        QVERIFY(!Page()->Tab7LBRecords_ContextualMenuAction(ui().Tab7LBRecords, menu.actions().at(2)));  // no task
        QVERIFY(ui().Tab7BBTasks->isEnabled());

        // Unsaved edits: the question; its second button runs nothing.
        ui().Tab7TFRecordSubject->setText("Edited");
        m_answers.Queue({2});
        QVERIFY(!Page()->ExecuteTab7BBTasks(TemplatesPage::Task::PrintTemplate));
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowImportantInformationHeadline()});
        QVERIFY(ui().Tab7BBTasks->isEnabled());
    }

    // Print: with both bodies the choice is asked; with one body that one is printed.
    void print_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("choice");  // 0: no question; 1 text; 2 HTML
        QTest::newRow("both, text chosen") << "Plain words" << "<p>Markup</p>" << 1;
        QTest::newRow("html only") << "" << "<p>Markup</p>" << 0;
        QTest::newRow("text only") << "Plain words" << "" << 0;
    }
    void print() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(int, choice);
        Listed();
        Shown(0);
        {
            // Blocked signals keep the page from counting these texts as edits; otherwise the task
            // would stop at the question about unsaved edits. The inner block ends the blocking
            // before the print starts.
            const QSignalBlocker a(ui().Tab7TAMessageBodyText), b(ui().Tab7TAMessageBodyHTML);
            ui().Tab7TAMessageBodyText->setPlainText(text);
            ui().Tab7TAMessageBodyHTML->setPlainText(html);
        }
        const QString pdf = m_fixture.home.File("template.pdf");
        // A file left by the previous data row could otherwise pass for this row's result.
        QFile::remove(pdf);
        QString printed;
        // Stands in for the printer dialog: the output goes to the file, and true means accepted.
        TemplatesPage::SetPrinterChooser([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        bool asked = false;
        // The choice is made while the task call is still running, so the answer has to be
        // scheduled beforehand; the event loop inside that call fires the timer. asked outlives it
        // and can be captured by reference.
        if (choice > 0)
            QTimer::singleShot(0, this, [&asked] {
                QTRY_VERIFY(WPrintMailing::instance()->isVisible());
                asked = true;
                // The first button picks the text body.
                WPrintMailing::instance()->BBAction1_Action(nullptr);
            });
        QVERIFY(Page()->ExecuteTab7BBTasks(TemplatesPage::Task::PrintTemplate));
        QCOMPARE(asked, choice > 0);
        QVERIFY(PdfPages(pdf) >= 1);
        // The text body wherever there is one (and chosen), else the HTML source.
        const QString expected = QString(text.isEmpty() ? html : text).remove(u' ');
        // Is filled only if both bodies exist: for "Plain words" and "<p>Markup</p>" it becomes
        // the markup, otherwise it is empty.
        const QString other = QString(text.isEmpty() ? text : html).remove(u' ');
        const QString read = PdfText(pdf);
        QVERIFY2(read.contains(expected), qPrintable(read));
        // Every string contains the empty one, so without this condition the rows with a single
        // body would fail.
        if (!other.isEmpty()) QVERIFY(!read.contains(other));
        // The chooser is static and outlives the test; an empty function takes it out again.
        TemplatesPage::SetPrinterChooser({});
    }

    // Saving attachments: a file of the same name in the folder is kept and reported.
    void saveAttachments() {
        Listed();
        Shown(0);  // Alpha has none: the note, and no folder is asked for
        bool asked = false;
        TemplatesPage::SetFolderChooser([&asked](QWidget*, const QString&) {
            asked = true;
            return QString();
        });
        m_answers.Queue({1});
        QVERIFY(!Page()->ExecuteTab7BBTasks(TemplatesPage::Task::SaveAttachments));
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowNotificationAttachmentsHeadline()});
        QVERIFY(!asked);

        Shown(1);
        const QString target = m_fixture.home.File("exported");
        QVERIFY(QDir().mkpath(target));
        // The content differs from the stored attachment, so an overwritten file would be noticed.
        QVERIFY(WriteFile(target + "/a.txt", "mine"));
        TemplatesPage::SetFolderChooser([target](QWidget*, const QString&) { return target; });
        // A partly done export still counts as run; the refused file shows up in the status line
        // alone.
        QVERIFY(Page()->ExecuteTab7BBTasks(TemplatesPage::Task::SaveAttachments));
        QCOMPARE(ReadFile(target + "/a.txt"), QByteArray("mine"));
        QCOMPARE(ReadFile(target + "/b.txt"), QByteArray(20, 'x'));
        QVERIFY(ui().Tab7STStatus->text().startsWith(
            QCoreApplication::translate("WMain", "Some attachments could not be saved.", "SayAttachmentsNotAllExported")));
        QVERIFY(ui().Tab7STStatus->text().endsWith("a.txt"));
        QCOMPARE(StatusColour(), QColor(255, 0, 0));
        // The chosen folder is remembered as the last path used.
        QCOMPARE(GetLastNativePath(), target);

        // With both files gone nothing is in the way and the same task succeeds completely.
        QVERIFY(QFile::remove(target + "/a.txt"));
        QVERIFY(QFile::remove(target + "/b.txt"));
        QVERIFY(Page()->ExecuteTab7BBTasks(TemplatesPage::Task::SaveAttachments));
        QCOMPARE(ui().Tab7STStatus->text(), SayProject::AttachmentsExported());
        // The success after a partial one is not left in the failure's red.
        QCOMPARE(StatusColour(), QColor(22, 62, 255));
        TemplatesPage::SetFolderChooser({});
    }

    // The links of both bodies go to the validator in pattern order.
    void linkCheck() {
        Listed();
        Shown(0);
        // This link must not turn up in the result, since just the bodies are searched.
        ui().Tab7TFRecordSubject->setText("http://subject.example.org");
        ui().Tab7TAMessageBodyText->setPlainText("See https://b.org first and http://a.org/x");
        ui().Tab7TAMessageBodyHTML->setPlainText("www.c.org");
        // The question depends on the update button being enabled, so switching it off lets the
        // task run on the edited form.
        ui().Tab7BBUpdateRecord->setEnabled(false);  // no question about the edits
        QVERIFY(Page()->ExecuteTab7BBTasks(TemplatesPage::Task::CheckLinks));
        WValidateLinks* validator = WValidateLinks::instance();
        QVERIFY(validator->isVisible());
        QCOMPARE(validator->MyHyperlinks, (QStringList{"http://a.org/x", "https://b.org", "www.c.org"}));
        validator->close();
    }

    // The HTML mailing editor's result reaches the page's form, which counts as edited.
    void handOver() {
        Listed();
        Shown(0);
        MailingTarget* target = MailingTargets::Find(MailingForm::TemplatesPage);
        // Ends the test on a null pointer before it is used below.
        QVERIFY(target);
        QCOMPARE(target->Window(), Window());
        target->SetSubject("From the assistant");
        target->SetHtmlBody("<p>Built</p>");
        QCOMPARE(ui().Tab7TFRecordSubject->text(), QString("From the assistant"));
        QCOMPARE(target->HtmlBody(), QString("<p>Built</p>"));
        QVERIFY(Unsaved());
        QCOMPARE(Fill(), kGreenFill);
        // Switched off by hand, so that the call after it has something to change.
        ui().Tab7BBFormatHTMLMailingAssistant->setEnabled(false);
        target->EnableAssistantButton();
        QVERIFY(ui().Tab7BBFormatHTMLMailingAssistant->isEnabled());
    }

    // The preview: one message to the administrator with the shown template and its
    // attachments; "MailingSize" counts the texts, 1024 and the copied bytes; no archive row.
    void preview() {
        Listed();
        Shown(1);
        // The server keeps what it received before; counting from here isolates this preview's
        // message.
        const int before = int(m_fixture.Envelopes().size());
        QVERIFY(Page()->ExecuteTab7BBTasks(TemplatesPage::Task::SendPreview));
        QVERIFY(Info());
        QCOMPARE(Info()->windowTitle(), QString("Ondrelo | Activity - Send Preview"));
        // Request and size are read while the sending may still be under way; the message itself
        // is looked at after WaitForEnd().
        QVERIFY(Window()->SendMailingEngine()->Request().source == SendSource::Preview);
        // Here 12 + 9 + 11 = 32 characters. With 1024 and the attachments' 10 + 20 bytes the
        // expected size is 1086.
        const qint64 characters = QString("Beta subject").size() + QString("Text body").size() + QString("<p>HTML</p>").size();
        QCOMPARE(Window()->SendMailingEngine()->Progress->mailingSize, quint64(characters + 1024 + 30));
        QVERIFY(WaitForEnd());
        const QList<QJsonObject> envelopes = m_fixture.Envelopes(before);
        QCOMPARE(envelopes.size(), 1);
        QCOMPARE(envelopes.first()["rcpt_tos"].toArray().first().toString(), QString("admin@example.org"));
        const QString data = envelopes.first()["data"].toString();
        QVERIFY(data.contains("Beta subject"));
        QVERIFY(data.contains("a.txt"));
        QVERIFY(data.contains("b.txt"));
        // Holds for the whole run: no test here may leave a row in the archive.
        QCOMPARE(ArchiveRows(), 0);
    }
};

// Supplies main() with an application object and runs the private slots. The moc file is included
// behind the class because Q_OBJECT is used in a .cpp file and the generated code needs the full
// definition.
QTEST_MAIN(TemplatesPageTest)
#include "templates_page_test.moc"
