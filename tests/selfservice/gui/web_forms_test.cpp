// The two web forms of the source-code assistant, filled from their templates for a
// table of internal-use flags: each document passes a validating HTML check (tidy,
// warnings counting as failures), then runs in a web engine page with scripts on: its
// inputs are filled and the form is sent; the mailto: navigation it makes is caught,
// and its subject, decoded, is exactly the command text that the command mail analysis
// then reads. Pictures of both forms are saved into the build folder.
#include "mail/PlaceholderCollection.h"
#include "platform/Localized.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/SelfServiceFixture.h"
#include "selfservice/SourceCodeGenerator.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace SelfServiceFixture;
using SourceCode::Task;

namespace {
const QString kMailbox = QStringLiteral("system@example.org");
// One NUL character, so a string of length 1 and different from an empty one. The edit form sends
// it for a field left alone, while an empty string stands for a field without text.
const QString kUnchanged(QChar(u'\0'));

// A page that keeps every mailto: navigation instead of handing it to a mail program.
class CapturingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QList<QUrl> mailLinks;

protected:
    // Returning false cancels the navigation, so the form stays loaded. Other schemes go on to the
    // base class.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (url.scheme() == u"mailto") {
            mailLinks << url;
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
};

// Should the engine pass a mailto: link to the desktop instead, it lands here.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    // Filled across rows, because the catcher lives as long as the test object; the test empties
    // it after taking a link.
    QList<QUrl> links;
public Q_SLOTS:
    // Called by its name, given as the string "Open" to setUrlHandler, so a rename compiles but
    // breaks the call. It has to stay a slot taking a QUrl.
    void Open(const QUrl& url) { links << url; }
};

// runJavaScript answers through the event loop; waiting here makes it a plain call that returns
// the value of the script's last expression. A timeout gives a text that fails the callers'
// comparisons.
QVariant RunScript(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, TestBudget(20000))) return QStringLiteral("(no answer)");
    return result;
}

// Counts the distinct colours on a grid of every fourth pixel in both directions. A blank picture
// gives 1 and a null image 0, so a higher count shows that the page has been painted.
int Colours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.pixel(x, y));
    return int(colours.size());
}
}  // namespace

class WebFormsTest : public QObject {
    Q_OBJECT
    MailDatabases databases;
    DesktopCatcher desktop;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(databases.Open());
        QVERIFY(Populate());
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &desktop, "Open");
        // execute returns a negative number when the program cannot be started, so this also fails
        // if tidy is not installed. A failure here keeps the rows from running.
        QVERIFY2(QProcess::execute(QStringLiteral("tidy"), {QStringLiteral("-v")}) == 0,
                 "tidy is missing (scripts/install-deps.sh installs it)");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    // Runs after each row, a failed one too. Without it the German texts would stay for the next
    // row, whose empty language installs nothing.
    void cleanup() { RemoveTranslations(); }

    void FormsSendTheirCommand_data();
    void FormsSendTheirCommand();
};

void WebFormsTest::FormsSendTheirCommand_data() {
    // 12 is the subscribe form and 22 the edit form; the number is cast to Task.
    QTest::addColumn<int>("task");
    QTest::addColumn<QList<int>>("visible");  // custom fields whose internal-use flag is off
    QTest::addColumn<QString>("language");     // interface language
    QTest::addColumn<QString>("picture");      // file name, or empty
    QTest::newRow("subscribe, all fields internal") << 12 << QList<int>{} << QString() << QString();
    QTest::newRow("subscribe, fields 2 and 5 offered") << 12 << QList<int>{2, 5} << QString() << "web_form_subscribe";
    QTest::newRow("subscribe, all offered, German") << 12 << QList<int>{1, 2, 3, 4, 5, 6} << "de"
                                                    << "web_form_subscribe_de";
    QTest::newRow("edit, all fields internal") << 22 << QList<int>{} << QString() << QString();
    QTest::newRow("edit, fields 3 and 4 offered") << 22 << QList<int>{3, 4} << QString() << "web_form_edit";
    QTest::newRow("edit, all offered, German") << 22 << QList<int>{1, 2, 3, 4, 5, 6} << "de" << "web_form_edit_de";
}

void WebFormsTest::FormsSendTheirCommand() {
    QFETCH(int, task);
    QFETCH(QList<int>, visible);
    QFETCH(QString, language);
    QFETCH(QString, picture);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    App().ConfigDetails[QStringLiteral("SystemMailAccountAddress")] = kMailbox;
    // Writes all six flags, so nothing is left from the row before. With fields 2 and 5 offered,
    // the flags of 1, 3, 4 and 6 become true.
    for (int n = 1; n <= 6; ++n)
        App().ConfigDetails[QStringLiteral("CustomField%1InternalUseFlag").arg(n)] = !visible.contains(n);
    const SourceCode::Result result =
        SourceCode::Generate({Task(task), QStringLiteral("News"), QStringLiteral("German"), 0});
    QCOMPARE(result.outcome, SourceCode::Result::Outcome::Generated);
    QVERIFY(!result.code.contains(QChar(0x20AC)));

    // A valid HTML5 document: tidy reports neither an error nor a warning.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.html"));
    {
        // The block closes the file, which flushes it to the disk before tidy reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(result.code.toUtf8());
    }
    QProcess tidy;
    // With -e tidy prints its findings and no corrected markup; -q drops the summary, so a valid
    // document leaves the report empty. Its exit code is 1 for warnings and 2 for errors.
    tidy.start(QStringLiteral("tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8"), path});
    QVERIFY(tidy.waitForFinished(TestBudget(30000)));
    const QString report = QString::fromUtf8(tidy.readAllStandardError() + tidy.readAllStandardOutput());
    QVERIFY2(tidy.exitCode() == 0 && report.trimmed().isEmpty(), qPrintable(report));

    // The form in a page with scripts on.
    QWebEngineView view;
    // setPage does not take ownership; the page is deleted with the view because the view is its
    // parent.
    auto* page = new CapturingPage(&view);
    view.setPage(page);
    view.resize(900, 820);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The spy exists before setHtml, which loads asynchronously, so the signal cannot be missed.
    // The address given there is just the document's base; nothing is fetched from it.
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    page->setHtml(result.code, QUrl(QStringLiteral("https://forms.example.org/")));
    QVERIFY(loaded.wait(TestBudget(30000)));
    QCOMPARE(loaded.first().first().toBool(), true);

    QStringList fields;
    QString sender, fill;
    if (task == 12) {
        sender = QStringLiteral("new@example.org");
        // The last name is typed with a tab, and a space is expected in its place: tabs separate
        // the fields of the command, so one inside a value would shift those after it. Language
        // and status are not filled in here; they come from the form itself.
        fill = QStringLiteral(
            "var f = document.forms[0];"
            "f.elements['Salutation'].value = 'Ms';"
            "f.elements['FirstName'].value = 'Zo\\u00eb';"
            "f.elements['LastName'].value = 'Bront\\u00eb\\tSmith';"
            "for (var n = 1; n <= 6; n++) { var e = f.elements['CustomField' + n];"
            "  if (e.type === 'text') e.value = 'v' + n; }"
            "document.getElementById('ListName').textContent;");
        fields << "Ms" << QStringLiteral("Zoë") << QStringLiteral("Brontë Smith");
        // A field that is not offered keeps its place as an empty string. With 2 and 5 offered the
        // six are "", "v2", "", "", "v5", "".
        for (int n = 1; n <= 6; ++n) fields << (visible.contains(n) ? QStringLiteral("v%1").arg(n) : QString());
        fields << "German" << "1";
    } else {
        sender = QStringLiteral("anna@example.org");
        // Setting "selected" from a script fires no change event, so the script calls FormLogic
        // itself. The second call clears the first list to join; the third is selected after it,
        // which leaves Sports to join and News to leave.
        fill = QStringLiteral(
            "var f = document.forms[0];"
            "f.elements['FirstNameChange'].click(); f.elements['FirstName'].value = 'Zo\\u00eb';"
            "for (var n = 2; n <= 6; n += 2) { var e = f.elements['CustomField' + n];"
            "  if (e.type === 'text') { f.elements['CustomField' + n + 'Change'].click(); e.value = 'n' + n; } }"
            "f.elements['LanguageChange'].click(); f.elements['Language'].value = 'German';"
            // A list chosen to join is cleared among those to leave, and the other way round.
            "var join = f.elements['SubscribeLists'], leave = f.elements['RemoveLists'];"
            "leave.options[0].selected = true; join.options[0].selected = true; FormLogic(f, 'SubscribeLists');"
            "var logic = !leave.options[0].selected && join.options[0].selected;"
            "leave.options[0].selected = true; FormLogic(f, 'RemoveLists');"
            "logic = logic && !join.options[0].selected && leave.options[0].selected;"
            "join.options[2].selected = true;"
            "logic ? join.options[2].value + '|' + leave.options[0].value : 'FormLogic failed';");
        fields << kUnchanged << QStringLiteral("Zoë") << kUnchanged;
        // The script changes even fields only, so an offered odd one must come back unchanged:
        // with 3 and 4 offered, field 4 is "n4" and field 3 stays NUL.
        for (int n = 1; n <= 6; ++n)
            fields << (visible.contains(n) && n % 2 == 0 ? QStringLiteral("n%1").arg(n) : kUnchanged);
        fields << "German" << "Sports" << "News" << kUnchanged;
    }
    const QVariant filled = RunScript(page, fill);
    // The form 12 shows the quoted list label in the page's language.
    const QString shown = language.isEmpty() ? QStringLiteral("\u201cNews\u201d") : QStringLiteral("\u201eNews\u201c");
    // For the edit form this also proves that FormLogic worked, since a failure returns another
    // text.
    QCOMPARE(filled.toString(), task == 12 ? shown : QStringLiteral("Sports|News"));

    if (!picture.isEmpty()) {
        QImage shot;
        // The page is painted some time after it has loaded, so the view is grabbed anew on each
        // try until more than 8 colours appear.
        QTRY_VERIFY_WITH_TIMEOUT((shot = view.grab().toImage(), Colours(shot) > 8), 20000);
        QVERIFY(shot.save(QDir::current().filePath(picture + QStringLiteral(".png"))));
    }

    // Sent by a real click: a mail program opens only on a user's gesture.
    const QVariantList centre =
        RunScript(page, QStringLiteral("var b = document.getElementById('Send'); b.scrollIntoView();"
                                       "var r = b.getBoundingClientRect(); [r.left + r.width / 2, r.top + r.height / 2];"))
            .toList();
    // The position is relative to the visible part of the page, which is why the script scrolls to
    // the button before measuring it.
    QCOMPARE(centre.size(), 2);
    // The engine takes its input in a child widget, the view's focus proxy; a click sent to the
    // view itself would not reach the page.
    QWidget* surface = view.focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(centre.at(0).toInt(), centre.at(1).toInt()));
    QTRY_VERIFY_WITH_TIMEOUT(!page->mailLinks.isEmpty() || !desktop.links.isEmpty(), 20000);
    const QUrl link = page->mailLinks.isEmpty() ? desktop.links.first() : page->mailLinks.first();
    page->mailLinks.clear();
    // A link left here would be taken for the next row's, as the catcher is shared; "link" is a
    // copy and stays valid.
    desktop.links.clear();

    const QString head = task == 12 ? QStringLiteral("*SubscribeList*News**") : QStringLiteral("*EditProfile**");
    // The order of the fields is part of the command. Subscribing has 11 of them (3 names, 6
    // custom fields, language, status), editing 13, with the lists to join and to leave before the
    // status.
    const QString command = head + fields.join(u'\t');
    // The encoded form is compared, so a difference in the escaping alone fails too.
    const QString encoded = QString::fromLatin1(link.toEncoded());
    QCOMPARE(encoded, CommandMailLink(kMailbox, command));
    const QString subject = QUrl::fromPercentEncoding(encoded.mid(encoded.indexOf(u'=') + 1).toLatin1());
    QCOMPARE(subject, CommandMailSubject(command));

    // The analysis reads it as that command.
    CommandMailInfo info;
    CommandMailCounts run;
    QCOMPARE(AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail(sender.toUtf8(), subject.toUtf8())), info, run),
             AnalysisResult::Accepted);
    QVERIFY2(!info.ErrorFlag, qPrintable(info.ErrorMessage));
    QCOMPARE(info.FirstName, QStringLiteral("Zoë"));
    QCOMPARE(info.Language, QStringLiteral("German"));
    // Places 0 to 2 hold salutation, first name and last name in both forms, so custom field 1 is
    // at 3 and field 6 at 8.
    for (int n = 1; n <= 6; ++n) QCOMPARE(info.CustomField(n), fields.at(2 + n));
    if (task == 12) {
        QCOMPARE(info.CommandMail, CommandMailKind::SubscribeList);
        QCOMPARE(info.MailingList, QStringLiteral("News"));
        QCOMPARE(info.LastName, QStringLiteral("Brontë Smith"));
        QCOMPARE(info.Status, QStringLiteral("1"));
        QVERIFY(info.CreateNewUserProfileFlag);
    } else {
        QCOMPARE(info.CommandMail, CommandMailKind::EditProfile);
        // The NUL has to survive the encoding and the analysis; an empty string here would no
        // longer say "leave as it is".
        QCOMPARE(info.Salutation, kUnchanged);
        QCOMPARE(info.SubscribeLists, QStringLiteral("Sports"));
        QCOMPARE(info.RemoveLists, QStringLiteral("News"));
        QCOMPARE(info.Status, kUnchanged);
    }
}

int main(int argc, char* argv[]) {
    // Has to be set before the application object is made, as Qt WebEngine requires.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WebFormsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "web_forms_test.moc"
