#include "dialogs/WAboutMe.h"

#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayMe.h"
#include "updates/ReleaseIdentity.h"
#include "platform/gui/EventBinding.h"
#include "widgets/Artwork.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QSoundEffect>

namespace {
const char* kProductPage = "/BusinessSoftware/Ondrelo/";
const char* kBusinessSoftwarePage = "/BusinessSoftware/";
const char* kSupportCentre = "/Assistance/SoftwareCenter/";
const char* kFaqPage = "/Assistance/SoftwareCenter/FAQs/Ondrelo/";
const char* kHomePage = "/";
const char* kDownloadFolder = "/Downloads/BusinessSoftware/Ondr/";
const QColor kNoticeColour(0xA0, 0xA0, 0xA0);
const QColor kNoticeHoverColour(0x16, 0x3E, 0xFF);

// The product name, the release and the maker's notice are filled in when the window opens.
// clang-format off
const QList<ControlSpec> kControls = {
    {"GB1", "GroupBox", "window", QRect(10, 10, 800, 380), "LT", "", "", "", -1},
    {"CLogo", "Canvas", "window", QRect(30, 28, 240, 120), "LT", "", "", "picture OndrLogo1; centred", -1},
    {"BBVisitWebsite", "BevelButton", "window", QRect(30, 175, 240, 22), "LT", "", "", "systemsize; indent 35; icon Button_Zint_238x20", -1},
    {"BBVisitAssistance", "BevelButton", "window", QRect(30, 209, 240, 22), "LT", "WAboutMe.SayButtonAssistance", "Help and Support Center", "systemsize; indent 35; icon Button_QuestionExclamationMark_238x20", -1},
    {"BBUpdatesCheck", "BevelButton", "window", QRect(30, 352, 240, 22), "LT", "WAboutMe.SayButtonCheckUpdates", "Check for Updates...", "systemsize; indent 35; icon Button_Globe_238x20", -1},
    {"LHeadline1", "Label", "window", QRect(302, 28, 488, 20), "LT", "WAboutMe.SaySoftwareDetails", "About This Software", "bold; top", -1},
    {"LSoftware", "Label", "window", QRect(302, 61, 488, 21), "LT", "", "", "bold; top; centred; selectable", -1},
    {"LText1", "Label", "window", QRect(302, 94, 488, 44), "LT", "", "", "multiline; selectable; colour #4D4D4D", -1},
    {"BBClose", "BevelButton", "window", QRect(650, 352, 140, 22), "LT", "Say1.Close", "Close", "systemsize; bold; indent 35; icon Button_Cancel_138x20", -1},
    {"MyLine1", "MyLine", "window", QRect(302, 49, 488, 1), "LT", "", "", "", -1},
    {"LText2", "Label", "window", QRect(302, 138, 488, 20), "LT", "", "", "multiline; selectable; size 12; colour #A0A0A0", -1},
    {"MyLine3", "MyLine", "window", QRect(285, 28, 1, 346), "LT", "", "", "vertical", -1},
    {"BBVisitAssistance1", "BevelButton", "window", QRect(30, 235, 240, 22), "LT", "WAboutMe.SayButtonFAQs", "FAQs and How-To Articles", "systemsize; indent 35; icon Button_QuestionExclamationMark_238x20", -1},
};
// clang-format on

QPointer<WAboutMe>& OpenSlot() {
    static QPointer<WAboutMe> open;
    return open;
}
}  // namespace

std::function<void(const QUrl&)> WAboutMe::UrlOpener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
std::function<void()> WAboutMe::UpdatesCheckOpener;

QString WAboutMe::MakerHost() { return ReleaseIdentity::MakerHost(); }

QUrl WAboutMe::MakerPage(const QString& path) { return QUrl(QStringLiteral("https://") + MakerHost() + path); }

WAboutMe* WAboutMe::instance() {
    auto& slot = OpenSlot();
    if (!slot) slot = new WAboutMe();
    return slot.data();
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
    EventBinding::BuildFromTable(this, m_controls, kControls);
    Event_Open();
    show();
}

void WAboutMe::Event_Open() {
    BBVisitWebsite()->setText(SayButtonWebsite() + QStringLiteral(" BusinessSoftware"));
    LSoftware()->setText(QString::fromLatin1(kProductName));
    LText1()->setText(SaySoftwareVersion() + u' ' + QString::fromLatin1(kReleaseIdentifier));
    LText2()->setText(QStringLiteral("Velmora | ") + MakerPage(QString::fromLatin1(kHomePage)).toString());
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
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
    if (BBUpdatesCheck()->text() == SayButtonCheckUpdates() && UpdatesCheckOpener) UpdatesCheckOpener();
}

void WAboutMe::BBClose_Action(BevelButton*) { close(); }

void WAboutMe::keyPressEvent(QKeyEvent* event) {
    if (event->text() == u"i") {
        MyLog::Write(QStringLiteral("Info"), QStringLiteral("Ondrelo|Ondr|Vedu1988|") + SayMe::SoftwarePackage() +
                                                 QStringLiteral("|10012016"));
        MyLog::Write(QStringLiteral("Info"), MakerPage(QString::fromLatin1(kProductPage)).toString() + u'|' +
                                                 MakerPage(QString::fromLatin1(kBusinessSoftwarePage)).toString() +
                                                 u'|' + MakerPage(QString::fromLatin1(kDownloadFolder)).toString());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WAboutMe::CLogo_MouseEnter(Canvas* control) { control->setCursor(Qt::PointingHandCursor); }
void WAboutMe::CLogo_MouseExit(Canvas* control) { control->setCursor(Qt::ArrowCursor); }
bool WAboutMe::CLogo_MouseDown(Canvas*, int, int) { return true; }
void WAboutMe::CLogo_MouseUp(Canvas*, int, int) { UrlOpener(MakerPage(QString::fromLatin1(kProductPage))); }

void WAboutMe::LText2_MouseEnter(Label* control) {
    control->setCursor(Qt::PointingHandCursor);
    ControlMaking::SetTextColour(control, kNoticeHoverColour);
}

void WAboutMe::LText2_MouseExit(Label* control) {
    control->setCursor(Qt::ArrowCursor);
    ControlMaking::SetTextColour(control, kNoticeColour);
}

bool WAboutMe::LText2_MouseDown(Label*, int, int) { return true; }
void WAboutMe::LText2_MouseUp(Label*, int, int) { UrlOpener(MakerPage(QString::fromLatin1(kHomePage))); }
