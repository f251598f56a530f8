/*
 * Builds and runs the about window. The constructor creates the controls, Event_Open fills in
 * texts, places the window and starts the sound, and only then is it shown. Buttons, logo and
 * notice turn a path constant into an address through MakerPage and hand it to the static
 * UrlOpener, while the updates button goes to UpdatesCheckOpener. Both openers are shared by the
 * whole program and can be replaced.
 */
#include "dialogs/WAboutMe.h"

#include "windowing/WindowBuild.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayMe.h"
#include "updates/ReleaseIdentity.h"
#include "widgets/Artwork.h"
#include "widgets/ControlMaking.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QSoundEffect>

namespace {
// Each path starts with "/" because MakerPage joins it to the host without adding a separator.
const char* kProductPage = "/BusinessSoftware/Ondrelo/";
const char* kBusinessSoftwarePage = "/BusinessSoftware/";
const char* kSupportCentre = "/Assistance/SoftwareCenter/";
const char* kFaqPage = "/Assistance/SoftwareCenter/FAQs/Ondrelo/";
const char* kHomePage = "/";
const char* kDownloadFolder = "/Downloads/BusinessSoftware/Ondr/";
const QColor kNoticeColour(0xA0, 0xA0, 0xA0);
const QColor kNoticeHoverColour(0x16, 0x3E, 0xFF);

}  // namespace

// Must stay set: the slots call it untested, and calling an empty std::function throws.
std::function<void(const QUrl&)> WAboutMe::UrlOpener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
// Empty until it is set; the updates button then does nothing.
std::function<void()> WAboutMe::UpdatesCheckOpener;

QString WAboutMe::MakerHost() { return ReleaseIdentity::MakerHost(); }

QUrl WAboutMe::MakerPage(const QString& path) { return QUrl(QStringLiteral("https://") + MakerHost() + path); }

WAboutMe* WAboutMe::instance() {
    return SingleWindow<WAboutMe>::Get([] { return new WAboutMe(); });
}

WAboutMe::WAboutMe() : QWidget(nullptr), m_controls(this, QSize(820, 400)) {
    // Layout: a document window of fixed size with close and minimise buttons.
    setWindowTitle(SayWindowHeadline());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(820, 400);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(pal);
    WindowBuild::Build(this, m_controls, m_ui);
    // Comes after the build, whose controls it fills, and before show(), so the window appears in
    // place with its texts.
    Event_Open();
    show();
}

void WAboutMe::Event_Open() {
    m_ui.BBVisitWebsite->setText(SayButtonWebsite() + QStringLiteral(" BusinessSoftware"));
    m_ui.LSoftware->setText(QString::fromLatin1(kProductName));
    m_ui.LText1->setText(SaySoftwareVersion() + u' ' + QString::fromLatin1(kReleaseIdentifier));
    m_ui.LText2->setText(QStringLiteral("Velmora | ") + MakerPage(QString::fromLatin1(kHomePage)).toString());
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    // Reads back the title the constructor set, so that has to come first.
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    PlayWelcomeSound();
}

void WAboutMe::PlayWelcomeSound() {
    QSoundEffect* sound = Artwork::WelcomeSound();
    if (!sound) return;  // no sound: the window opens silently
    sound->setVolume(0.20f);
    sound->play();
}

void WAboutMe::BBVisitWebsite_Action(BevelButton*) { UrlOpener(MakerPage(QString::fromLatin1(kBusinessSoftwarePage))); }
void WAboutMe::BBVisitAssistance_Action(BevelButton*) { UrlOpener(MakerPage(QString::fromLatin1(kSupportCentre))); }
void WAboutMe::BBVisitAssistance1_Action(BevelButton*) { UrlOpener(MakerPage(QString::fromLatin1(kFaqPage))); }

void WAboutMe::BBUpdatesCheck_Action(BevelButton*) {
    // Acts only while the button carries its "Check for Updates..." text; under another caption a
    // click has no effect.
    if (m_ui.BBUpdatesCheck->text() == SayButtonCheckUpdates() && UpdatesCheckOpener) UpdatesCheckOpener();
}

// Closing also deletes the window, through WA_DeleteOnClose.
void WAboutMe::BBClose_Action(BevelButton*) { close(); }

void WAboutMe::keyPressEvent(QKeyEvent* event) {
    // Compares the typed text, so "I" with Shift does not log.
    if (event->text() == u"i") {
        MyLog::Write(QStringLiteral("Info"), QStringLiteral("Ondrelo|Ondr|Vedu1988|") + SayMe::SoftwarePackage() +
                                                 QStringLiteral("|10012016"));
        MyLog::Write(QStringLiteral("Info"), MakerPage(QString::fromLatin1(kProductPage)).toString() + u'|' +
                                                 MakerPage(QString::fromLatin1(kBusinessSoftwarePage)).toString() +
                                                 u'|' + MakerPage(QString::fromLatin1(kDownloadFolder)).toString());
        event->accept();
        return;
    }
    // Only the main Return key without modifiers closes: the keypad's Enter is Key_Enter and goes
    // on to QWidget.
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WAboutMe::CLogo_MouseEnter(Canvas* control) { control->setCursor(Qt::PointingHandCursor); }
void WAboutMe::CLogo_MouseExit(Canvas* control) { control->setCursor(Qt::ArrowCursor); }
// The press opens nothing; the page opens on release, in CLogo_MouseUp.
bool WAboutMe::CLogo_MouseDown(Canvas*, int, int) { return true; }
void WAboutMe::CLogo_MouseUp(Canvas*, int, int) { UrlOpener(MakerPage(QString::fromLatin1(kProductPage))); }

void WAboutMe::LText2_MouseEnter(Label* control) {
    control->setCursor(Qt::PointingHandCursor);
    ControlMaking::SetTextColour(control, kNoticeHoverColour);
}

void WAboutMe::LText2_MouseExit(Label* control) {
    control->setCursor(Qt::ArrowCursor);
    // Sets the fixed grey rather than the colour found on entry, so a different colour given to
    // the label would be lost after the first hover.
    ControlMaking::SetTextColour(control, kNoticeColour);
}

bool WAboutMe::LText2_MouseDown(Label*, int, int) { return true; }
void WAboutMe::LText2_MouseUp(Label*, int, int) { UrlOpener(MakerPage(QString::fromLatin1(kHomePage))); }
