// The program run as root (a container, a fresh server): Chromium, which draws the HTML
// views, cannot run its sandbox as root and would end the whole process at the first
// view. The program runs in a child process: this test program started with
// "--program" runs the application exactly as Ondrelo's own main does and, once its
// main window is up, opens the Mailings page's HTML preview, prints it, and opens the
// HTML editor from the page's "Open assistant..." button, saying on its output what
// each showed. With the engine's flags unset or set without "--no-sandbox" all of them
// work, the program says once in its log that the views run without the sandbox, and
// it quits with "Goodbye."; flags that already turn the sandbox off are left alone.
#include "app/ProgramChild.h"
#include "contentwindows/WPreviewHTML.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/WMain.h"
#include "platform/WebViewSandbox.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include <QPrinter>
#include <QWebEngineView>
#include <QtTest>

#include <cstdio>
#include <optional>
#include <unistd.h>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
const QString kFlags = QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS");
const QString kPreviewShown = QStringLiteral("preview shown");
const QString kPreviewPrinted = QStringLiteral("preview printed");
const QString kEditorShown = QStringLiteral("editor shown");
// A bound for a hang, not a speed limit.
constexpr int kBudgetMs = 120000;

// ---- The child: the program, its web views opened once its window is up --------------------

void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void OpenEditor(WMain* window) {
    window->ui().Tab2BBFormatHTMLMailingAssistant->click();
    const QList<WCreateHTMLMailing*> editors = WCreateHTMLMailing::OpenEditors();
    if (editors.isEmpty()) return Say(QStringLiteral("no editor"));
    QObject::connect(editors.first(), &WCreateHTMLMailing::PreviewLoaded, editors.first(),
                     [] { Say(kEditorShown); }, Qt::SingleShotConnection);
}

void OpenWebViews(WMain* window) {
    window->ShowPage(1);
    const WMainControls& ui = window->ui();
    ui.Tab2TFSubject->setText(QStringLiteral("Root"));
    ui.Tab2TAMessageBodyHTML->setPlainText(QStringLiteral("<p>Shown as root</p>"));
    ui.Tab2TPMailBodies->setCurrentIndex(0);
    ui.Tab2TPMailBodies->setCurrentIndex(1);
    WPreviewHTML* preview = WPreviewHTML::instance();
    QObject::connect(
        preview->HTMLContents(), &QWebEngineView::loadFinished, preview,
        [window, preview](bool ok) {
            if (!ok) return Say(QStringLiteral("preview failed"));
            Say(kPreviewShown);
            auto* printer = new QPrinter(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(qEnvironmentVariable("ONDRELO_HOME") + QStringLiteral("/preview.pdf"));
            QObject::connect(
                preview, &WPreviewHTML::Printed, preview,
                [window](bool printed) {
                    Say(printed ? kPreviewPrinted : QStringLiteral("printing failed"));
                    OpenEditor(window);
                },
                Qt::SingleShotConnection);
            preview->PrintTo(printer);
        },
        Qt::SingleShotConnection);
    ui.Tab2BBPreviewHTML->click();
}

}  // namespace

// ---- The parent -------------------------------------------------------------------------------

class RootWebViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the engine's flags become: changed only as root, and only when nothing the
    // user set turns the sandbox off already.
    void flagsFor_data() {
        using Flags = std::optional<QByteArray>;
        QTest::addColumn<bool>("root");
        QTest::addColumn<Flags>("given");
        QTest::addColumn<bool>("disabledByEnvironment");
        QTest::addColumn<Flags>("needed");
        const Flags unset;
        QTest::newRow("root, unset") << true << unset << false << Flags("--no-sandbox");
        QTest::newRow("root, empty") << true << Flags("") << false << Flags("--no-sandbox");
        QTest::newRow("root, other flags") << true << Flags("--disable-gpu ") << false
                                           << Flags("--disable-gpu --no-sandbox");
        QTest::newRow("root, a longer flag only") << true << Flags("--no-sandbox-and-zygote") << false
                                                  << Flags("--no-sandbox-and-zygote --no-sandbox");
        QTest::newRow("root, already off") << true << Flags("--disable-gpu --no-sandbox") << false << unset;
        QTest::newRow("root, turned off by the variable") << true << unset << true << unset;
        QTest::newRow("another user, unset") << false << unset << false << unset;
        QTest::newRow("another user, other flags") << false << Flags("--disable-gpu") << false << unset;
    }
    void flagsFor() {
        using Flags = std::optional<QByteArray>;
        QFETCH(bool, root);
        QFETCH(Flags, given);
        QFETCH(bool, disabledByEnvironment);
        QFETCH(Flags, needed);
        QCOMPARE(WebViewSandbox::FlagsFor(root, given, disabledByEnvironment), needed);
    }

    void webViewsAsRoot_data() {
        QTest::addColumn<bool>("unset");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("logged");
        QTest::newRow("flags unset") << true << QByteArray() << true;
        QTest::newRow("flags without the sandbox's") << false << QByteArray("--disable-gpu") << true;
        QTest::newRow("sandbox turned off by the user") << false << QByteArray("--no-sandbox --disable-gpu") << false;
    }
    void webViewsAsRoot() {
        QFETCH(bool, unset);
        QFETCH(QByteArray, flags);
        QFETCH(bool, logged);
        if (::geteuid() != 0) QSKIP("runs only as root");
        TestHome home;
        {
            ProgramRun first(home.Path());
            QVERIFY(first.WaitForLogLine("My first time here... the software has been initialized successfully.", kBudgetMs));
            QVERIFY(first.Quit(kBudgetMs));
            QCOMPARE(first.ExitCode(), 0);
        }
        const QByteArray before = qgetenv(qPrintable(kFlags));
        if (!unset) qputenv(qPrintable(kFlags), flags);
        ProgramRun run(home.Path(), {QStringLiteral("--program")}, QCoreApplication::applicationFilePath(),
                       unset ? QStringList{kFlags} : QStringList{});
        qputenv(qPrintable(kFlags), before);

        QString said;
        const bool shown = QTest::qWaitFor(
            [&] {
                run.Process().waitForReadyRead(100);
                said += QString::fromUtf8(run.Process().readAllStandardOutput());
                return said.contains(kEditorShown) || !run.IsRunning();
            },
            TestBudget(kBudgetMs));
        QVERIFY2(shown, qPrintable(said));
        QVERIFY2(run.IsRunning(), qPrintable(QStringLiteral("ended with status %1").arg(run.ExitCode())));
        QCOMPARE(said.split(u'\n', Qt::SkipEmptyParts), (QStringList{kPreviewShown, kPreviewPrinted, kEditorShown}));
        QVERIFY(QFileInfo(home.File("preview.pdf")).size() > 0);
        QVERIFY(run.Quit(kBudgetMs));
        QCOMPARE(run.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.ExitCode(), 0);
        const QStringList messages = run.Messages();
        QCOMPARE(messages.count(WebViewSandbox::LogMessage()), logged ? 1 : 0);
        QCOMPARE(messages.last(), QString("Goodbye."));
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && QByteArray(argv[1]) == "--program") return RunAsProgram(argv[0], OpenWebViews);
    QCoreApplication app(argc, argv);
    RootWebViewsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "root_web_views_test.moc"
