// Every caption of every window fits its box, in English and in German: a label's or a
// button's text measured with the control's own font is no wider (and, when it wraps,
// no taller) than the room the control gives it, so nothing is cut off or elided. The walk
// covers every window the program has; a new window belongs in the list below. The same
// walk sees that every button without a caption shows a symbol on its face.
#include "activity/WThreadInformation.h"
#include "contentwindows/WConditionalStatementTool.h"
#include "contentwindows/WPreviewHTML.h"
#include "contentwindows/WPrintMailing.h"
#include "contentwindows/WValidateLinks.h"
#include "archivewindows/WMailingAttachments.h"
#include "archivewindows/WMailingRecipients.h"
#include "bodyhelpers/WHTMLInsertImage.h"
#include "bodyhelpers/WHTMLInsertLink.h"
#include "bodyhelpers/WHTMLInsertList.h"
#include "bodyhelpers/WHTMLInsertTable.h"
#include "dialogs/ProfilePickers.h"
#include "dialogs/WAboutMe.h"
#include "dialogs/WAddLanguage.h"
#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WDuplicateList.h"
#include "dialogs/WMergeList.h"
#include "dialogs/WReplaceLanguage.h"
#include "dialogs/WSourceCodeGenerator.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WConfigAddDomain.h"
#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WImportTestRunResults.h"
#include "dialogs/WSoftwareErrorMessage.h"
#include "healthreport/WSoftwareHealthReport.h"
#include "mainwindow/WMain.h"
#include "password/WGetPassword.h"
#include "password/WPasswordTool.h"
#include "password/WSetPassword.h"
#include "platform/Localized.h"
#include "windowing/ControlTable.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/templates/WAddTemplate.h"
#include "records/RecordFixture.h"
#include "preferences/WManageConfiguration.h"
#include "preferences/WUpdatesCheck.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"
#include "storage/DamagedFiles.h"
#include "support/TestHome.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "support/TextFit.h"
#include "widgets/Artwork.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

#include <QApplication>
#include <QDir>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
using TextFit::Misfits;

struct Window {
    const char* name;
    std::function<QWidget*()> make;
};

std::vector<Window> Windows() {
    return {
        {"sign-in", [] { return new WGetPassword; }},
        {"set password", [] { return new WSetPassword; }},
        {"password tool", [] { return new WPasswordTool; }},
        {"about", [] { return new WAboutMe; }},
        {"quit confirmation", [] { return new WAppQuitConfirmation; }},
        {"add domain", [] { return new WConfigAddDomain; }},
        {"connection test report", [] { return new WConnectionTestErrorOutput; }},
        {"configuration incomplete", [] { return new WFeatureRequiresConfiguration; }},
        {"one-button dialogue", [] { return new WGenericOneButtonDialogue; }},
        {"two-button dialogue", [] { return new WGenericTwoButtonDialogue; }},
        {"three-button dialogue", [] { return new WGenericThreeButtonDialogue; }},
        {"import test run", [] { return new WImportTestRunResults; }},
        {"software error", [] { return new WSoftwareErrorMessage; }},
        {"health report", [] { return WSoftwareHealthReport::instance(); }},
        {"activity", [] { return new WThreadInformation(ActivityLinks{}); }},
        {"preferences", [] { return WManageConfiguration::instance(); }},
        {"conditional statement", [] { return WConditionalStatementTool::instance(); }},
        {"link validator", [] { return WValidateLinks::instance(); }},
        {"HTML preview", [] { return WPreviewHTML::instance(); }},
        {"print choice", [] { return WPrintMailing::instance(); }},
        {"add subscriber", [] { return WAddUserProfile::instance(); }},
        {"add mailing list", [] { return WAddList::instance(); }},
        {"add language", [] { return WAddLanguage::instance(); }},
        {"replace language", [] { return WReplaceLanguage::instance(); }},
        {"duplicate list", [] { return WDuplicateList::instance(); }},
        {"merge lists", [] { return WMergeList::instance(); }},
        {"profile lists picker", [] { return WEditUserProfilesLists::instance(); }},
        {"profile language picker", [] { return WEditUserProfilesLanguage::instance(); }},
        {"source code assistant", [] { return WSourceCodeGenerator::instance(); }},
        {"updates check", [] { return WUpdatesCheck::instance(); }},
        {"mailing attachments", [] { return new WMailingAttachments; }},
        {"mailing recipients", [] { return new WMailingRecipients; }},
        {"insert image", [] { return WHTMLInsertImage::instance(); }},
        {"insert link", [] { return WHTMLInsertLink::instance(); }},
        {"insert list", [] { return WHTMLInsertList::instance(); }},
        {"insert table", [] { return WHTMLInsertTable::instance(); }},
        {"template editor", [] { return WAddTemplate::instance(); }},
        {"scheduled mailing editor", [] { return WAddScheduledMailing::instance(); }},
        // The dialogues with the captions their callers give them.
        {"unsaved changes question", [] {
             auto* dialogue = new WGenericTwoButtonDialogue;
             dialogue->ui().LHeadline->setText(SayProject::WindowDiscardInputHeadline());
             dialogue->ui().LMessage->setText(SayProject::UnsavedActionsMessage());
             dialogue->ui().BBAction1->setText(SayProject::ButtonUnsavedActionsIgnore());
             dialogue->ui().BBAction2->setText(Say1::Cancel());
             return dialogue;
         }},
        // A list's deletion says what goes with the list, at the size of a large organisation.
        {"list deletion question", [] {
             auto* dialogue = new WGenericTwoButtonDialogue;
             dialogue->ui().LHeadline->setText(SayProject::WindowDeleteRecordHeadline());
             dialogue->ui().LMessage->setText(TextComposition::ListDeletionMessage(299999, 12));
             dialogue->ui().BBAction1->setText(Say1::Delete());
             dialogue->ui().BBAction2->setText(Say1::Cancel());
             return dialogue;
         }},
        {"software error with its default message", [] {
             auto* window = new WSoftwareErrorMessage;
             window->ShowMe(QString());
             return window;
         }},
        {"damaged database file", [] {
             auto* window = new WSoftwareErrorMessage;
             window->ShowMe(QStringLiteral("App.StartupTasks: Connection to the internal databases failed.") +
                            QStringLiteral("\n\n") +
                            DamagedFiles::DatabaseNote(QStringLiteral("UserProfiles.db"),
                                                       QStringLiteral("file is not a database")));
             return window;
         }},
        {"damaged settings file", [] {
             auto* window = new WSoftwareErrorMessage;
             window->ShowMe(DamagedFiles::SettingsNote(QStringLiteral("file is not a database")));
             return window;
         }},
    };
}

// Whether a face picture shows more than a plain face: a plain face is a vertical
// gradient, one colour per row; a symbol brings different colours into some row.
bool ShowsSymbol(const QPixmap& face) {
    const QImage image = face.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        int low = 255 * 3, high = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 255) continue;
            const int sum = qRed(pixel) + qGreen(pixel) + qBlue(pixel);
            low = qMin(low, sum);
            high = qMax(high, sum);
        }
        if (high - low > 60) return true;
    }
    return false;
}

// The main window at its design size, with each of its pages in turn.
QStringList MainWindowMisfits() {
    WMain* window = WMain::instance();
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return {QStringLiteral("main window not shown")};
    const int toolbar = window->height() - window->centralWidget()->height();
    window->resize(WMain::DesignSize() + QSize(0, toolbar));
    QCoreApplication::processEvents();
    QStringList misfits;
    for (int page = 1; page <= window->ui().PPContents->count(); ++page) {
        window->ui().PPContents->setCurrentIndex(page - 1);
        QCoreApplication::processEvents();
        misfits << TextFit::MisfitsWithHovering(window->ui().PPContents->widget(page - 1),
                                                QStringLiteral("page %1").arg(page));
    }
    delete window;
    return misfits;
}

// The program's database files with their sample rows, so the windows that read lists
// and languages fill their menus as they do for a user.
bool OpenDatabases() {
    for (const char* folder : {"NewMailing/Attachments", "NewTemplate/Attachments", "NewScheduledMailing/Attachments",
                               "Temporary"})
        QDir().mkpath(Paths::Workspace() + u'/' + QLatin1String(folder));
    return RecordFixture::OpenDatabaseFiles();
}
}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        MyLog::Rotate();
        QVERIFY(OpenDatabases());
    }
    void cleanup() { RemoveTranslations(); }
    void everyWindow_data();
    void everyWindow();
    void germanCaptionsShowWhole_data();
    void germanCaptionsShowWhole();
    void passwordChangedNote_data() { everyWindow_data(); }
    void passwordChangedNote();
    void symbolButtonsShowTheirSymbol();

private:
    TestHome m_home;
};

void TextFitTest::everyWindow_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void TextFitTest::everyWindow() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const std::vector<Window> windows = Windows();
    QStringList misfits = MainWindowMisfits();
    for (const Window& entry : windows) {
        QWidget* window = entry.make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        misfits << TextFit::MisfitsWithHovering(window, QString::fromLatin1(entry.name));
        // A picture of each window in the build folder, for a person to look at.
        window->grab().save(QStringLiteral("fit_%1%2.png")
                                .arg(QString::fromLatin1(entry.name).replace(u' ', u'_'),
                                     language.isEmpty() ? QString() : u'_' + language));
        // Every tab of a tab panel counts, not only the first one.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
            }
        window->hide();
        delete window;
    }
    for (const QString& line : std::as_const(misfits)) qWarning().noquote() << "does not fit:" << line;
    QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit (listed above)").arg(misfits.size())));
}

// Windows whose German captions once showed cut off, every caption whole in German: no
// pop-up menu entry is let shorten there, though its English may be wider than its box.
void TextFitTest::germanCaptionsShowWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("control");  // the one that was cut off
    QTest::newRow("health report") << "health report" << "Tab0BBRefreshView";
    QTest::newRow("source code assistant") << "source code assistant" << "PMFormat";
}

void TextFitTest::germanCaptionsShowWhole() {
    QFETCH(QString, name);
    QFETCH(QString, control);
    QVERIFY(InstallTranslations("de") > 0);
    const std::vector<Window> windows = Windows();
    const auto entry =
        std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return name == QLatin1String(w.name); });
    QVERIFY(entry != windows.end());
    std::unique_ptr<QWidget> window(entry->make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    // The control is there with its captions, so the check below has them to measure.
    const QWidget* shown = window->findChild<QWidget*>(control);
    QVERIFY(shown);
    if (auto* popup = qobject_cast<const QComboBox*>(shown)) QVERIFY(popup->count() > 0);
    else QVERIFY(!qobject_cast<const BevelButton*>(shown)->text().isEmpty());
    const QStringList misfits = Misfits(window.get(), {});
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

// The password change's completion note, shown as the password window shows it: its
// message is shown whole and stays left of the "!".
void TextFitTest::passwordChangedNote() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    bool shown = false;
    QRect need, room;
    QTimer::singleShot(50, [&] {
        QTRY_VERIFY(SingleWindow<WGenericOneButtonNote>::Shown());
        WGenericOneButtonNote* note = SingleWindow<WGenericOneButtonNote>::Shown();
        Label* message = note->ui().LMessage;
        need = message->fontMetrics().boundingRect(message->contentsRect(), Qt::TextWordWrap, message->text());
        room = message->geometry();
        shown = true;
        note->ui().BBAction->click();
    });
    WGenericOneButtonNote::instance()->ShowMe(SayProject::WindowNotificationSetPasswordHeadline(),
                                              SayProject::WindowNotificationPasswordChangedMessage(), Say1::Proceed());
    QVERIFY(shown);
    QVERIFY2(need.height() <= room.height(),
             qPrintable(QStringLiteral("the message needs %1 pixels, has %2").arg(need.height()).arg(room.height())));
    QVERIFY2(room.right() < 386, qPrintable(QStringLiteral("the message reaches x = %1").arg(room.right())));
}

void TextFitTest::symbolButtonsShowTheirSymbol() {
    // The plain face itself is no symbol (the check can tell the two apart).
    const QPixmap plain = Artwork::Picture(QStringLiteral("Button_General_138x20"));
    QVERIFY(!plain.isNull());
    QVERIFY(!ShowsSymbol(plain));
    QVERIFY(ShowsSymbol(Artwork::Picture(QStringLiteral("ButtonPlus"))));
    QStringList blank;
    int checked = 0;
    const auto walk = [&](QWidget* window, const QString& name) {
        for (BevelButton* button : window->findChildren<BevelButton*>()) {
            // A symbol button: no caption and no room kept for one (captions that come
            // later, like the dialogues', start at an indent).
            if (!button->text().isEmpty() || button->CaptionIndent() > 0 || button->FacePicture().isNull()) continue;
            ++checked;
            if (!ShowsSymbol(button->FacePicture())) blank << name + QStringLiteral(": ") + button->objectName();
        }
    };
    WMain* main = WMain::instance();
    walk(main, QStringLiteral("main window"));
    delete main;
    for (const Window& entry : Windows()) {
        QWidget* window = entry.make();
        walk(window, QString::fromLatin1(entry.name));
        delete window;
    }
    QVERIFY(checked > 5);
    QVERIFY2(blank.isEmpty(), qPrintable(QStringLiteral("blank symbol buttons: ") + blank.join(QStringLiteral(", "))));
}

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TextFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "text_fit_test.moc"
