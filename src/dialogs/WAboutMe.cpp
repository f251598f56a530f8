#include "dialogs/WAboutMe.h"

#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayMe.h"
#include "widgets/Artwork.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QSoundEffect>

#include <cmath>

namespace {
const char* kProductPage = "/BusinessSoftware/Ondrelo/";
const char* kBusinessSoftwarePage = "/BusinessSoftware/";
const char* kSupportCentre = "/Assistance/SoftwareCenter/";
const char* kFaqPage = "/Assistance/SoftwareCenter/FAQs/Ondrelo/";
const char* kHomePage = "/";
const char* kDownloadFolder = "/Downloads/BusinessSoftware/Ondr/";
const QColor kNoticeColour(0xA0, 0xA0, 0xA0);
const QColor kNoticeHoverColour(0x16, 0x3E, 0xFF);

QPointer<WAboutMe>& OpenSlot() {
    static QPointer<WAboutMe> open;
    return open;
}
}  // namespace

std::function<void(const QUrl&)> WAboutMe::UrlOpener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
std::function<void()> WAboutMe::UpdatesCheckOpener;

QString WAboutMe::MakerHost() {
    const QString host = App().ConfigDetails.value(QStringLiteral("MakerWebsiteHost")).toString().trimmed();
    return host.isEmpty() ? QStringLiteral("www.velmora.example") : host;
}

QUrl WAboutMe::MakerPage(const QString& path) { return QUrl(QStringLiteral("https://") + MakerHost() + path); }

WAboutMe* WAboutMe::instance() {
    auto& slot = OpenSlot();
    if (!slot) slot = new WAboutMe();
    return slot.data();
}

WAboutMe::WAboutMe() : QWidget(nullptr) {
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
    _CreateControls0();
    Event_Open();
    show();
}

void WAboutMe::_CreateControls0() {
    auto* gb = new GroupBox(this);
    gb->setObjectName(QStringLiteral("GB1"));
    gb->setGeometry(10, 10, 800, 380);

    auto* logo = new Canvas(this);
    logo->setObjectName(QStringLiteral("CLogo"));
    logo->setGeometry(30, 28, 240, 120);
    logo->SetPaintHandler([](Canvas* c, QPainter& painter) {
        const QPixmap picture = Artwork::Picture(QStringLiteral("OndrLogo1"));
        if (picture.isNull()) return;
        const int x = int(std::lround((c->width() - picture.width()) / 2.0));
        const int y = int(std::lround((c->height() - picture.height()) / 2.0));
        painter.drawPixmap(x, y, picture);
    });
    logo->installEventFilter(this);

    auto makeButton = [this](const char* name, const QRect& geometry, const char* face, bool bold) {
        auto* button = new BevelButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(geometry);
        button->SetFacePicture(Artwork::Picture(QString::fromLatin1(face)));
        button->SetCaptionIndent(35);
        button->SetBold(bold);
        return button;
    };
    auto* website = makeButton("BBVisitWebsite", QRect(30, 175, 240, 22), "Button_Zint_238x20", false);
    auto* assistance =
        makeButton("BBVisitAssistance", QRect(30, 209, 240, 22), "Button_QuestionExclamationMark_238x20", false);
    auto* updates = makeButton("BBUpdatesCheck", QRect(30, 352, 240, 22), "Button_Globe_238x20", false);
    assistance->setText(SayButtonAssistance());

    auto makeLabel = [this](const char* name, const QRect& geometry) {
        auto* label = new Label(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(geometry);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    auto* headline = makeLabel("LHeadline1", QRect(302, 28, 488, 20));
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    headline->setText(SaySoftwareDetails());
    auto* software = makeLabel("LSoftware", QRect(302, 61, 488, 21));
    software->setFont(bold);
    software->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    software->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* text1 = makeLabel("LText1", QRect(302, 94, 488, 44));
    text1->setWordWrap(true);
    text1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ControlMaking::SetTextColour(text1, QColor(0x4D, 0x4D, 0x4D));

    auto* close = makeButton("BBClose", QRect(650, 352, 140, 22), "Button_Cancel_138x20", true);
    close->setText(Say1::Close());

    auto* line1 = new MyStaticBasisTools::MyLine(this);
    line1->setObjectName(QStringLiteral("MyLine1"));
    line1->setGeometry(302, 49, 488, 1);

    auto* text2 = makeLabel("LText2", QRect(302, 138, 488, 20));
    text2->setWordWrap(true);
    text2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ControlMaking::SetPointSize(text2, 12);
    ControlMaking::SetTextColour(text2, kNoticeColour);
    text2->installEventFilter(this);

    auto* line3 = new MyStaticBasisTools::MyLine(this);
    line3->setObjectName(QStringLiteral("MyLine3"));
    line3->setGeometry(285, 28, 1, 346);

    auto* faqs = makeButton("BBVisitAssistance1", QRect(30, 235, 240, 22), "Button_QuestionExclamationMark_238x20",
                            false);
    faqs->setText(SayButtonFAQs());

    // Open handlers of the controls.
    website->setText(SayButtonWebsite() + QStringLiteral(" BusinessSoftware"));
    updates->setText(SayButtonCheckUpdates());
    line3->Direction = QStringLiteral("Vertical");
    line3->Apply();

    connect(website, &QPushButton::clicked, this, &WAboutMe::BBVisitWebsite_Action);
    connect(assistance, &QPushButton::clicked, this, &WAboutMe::BBVisitAssistance_Action);
    connect(faqs, &QPushButton::clicked, this, &WAboutMe::BBVisitAssistance1_Action);
    connect(updates, &QPushButton::clicked, this, &WAboutMe::BBUpdatesCheck_Action);
    connect(close, &QPushButton::clicked, this, &WAboutMe::BBClose_Action);
}

void WAboutMe::Event_Open() {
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

GroupBox* WAboutMe::GB1() const { return Control<GroupBox>("GB1"); }
Canvas* WAboutMe::CLogo() const { return Control<Canvas>("CLogo"); }
BevelButton* WAboutMe::BBVisitWebsite() const { return Control<BevelButton>("BBVisitWebsite"); }
BevelButton* WAboutMe::BBVisitAssistance() const { return Control<BevelButton>("BBVisitAssistance"); }
BevelButton* WAboutMe::BBUpdatesCheck() const { return Control<BevelButton>("BBUpdatesCheck"); }
Label* WAboutMe::LHeadline1() const { return Control<Label>("LHeadline1"); }
Label* WAboutMe::LSoftware() const { return Control<Label>("LSoftware"); }
Label* WAboutMe::LText1() const { return Control<Label>("LText1"); }
BevelButton* WAboutMe::BBClose() const { return Control<BevelButton>("BBClose"); }
MyStaticBasisTools::MyLine* WAboutMe::MyLine1() const { return Control<MyStaticBasisTools::MyLine>("MyLine1"); }
Label* WAboutMe::LText2() const { return Control<Label>("LText2"); }
MyStaticBasisTools::MyLine* WAboutMe::MyLine3() const { return Control<MyStaticBasisTools::MyLine>("MyLine3"); }
BevelButton* WAboutMe::BBVisitAssistance1() const { return Control<BevelButton>("BBVisitAssistance1"); }

void WAboutMe::BBVisitWebsite_Action() { UrlOpener(MakerPage(QString::fromLatin1(kBusinessSoftwarePage))); }
void WAboutMe::BBVisitAssistance_Action() { UrlOpener(MakerPage(QString::fromLatin1(kSupportCentre))); }
void WAboutMe::BBVisitAssistance1_Action() { UrlOpener(MakerPage(QString::fromLatin1(kFaqPage))); }

void WAboutMe::BBUpdatesCheck_Action() {
    if (BBUpdatesCheck()->text() == SayButtonCheckUpdates() && UpdatesCheckOpener) UpdatesCheckOpener();
}

void WAboutMe::BBClose_Action() { close(); }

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

bool WAboutMe::eventFilter(QObject* watched, QEvent* event) {
    const bool isLogo = watched == CLogo();
    const bool isNotice = watched == LText2();
    if (!isLogo && !isNotice) return QWidget::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        widget->setCursor(Qt::PointingHandCursor);
        if (isNotice) ControlMaking::SetTextColour(LText2(), kNoticeHoverColour);
        return false;
    case QEvent::Leave:
        widget->setCursor(Qt::ArrowCursor);
        if (isNotice) ControlMaking::SetTextColour(LText2(), kNoticeColour);
        return false;
    case QEvent::MouseButtonPress:
        return true;  // accepted, so that the release comes here
    case QEvent::MouseButtonRelease:
        UrlOpener(MakerPage(QString::fromLatin1(isLogo ? kProductPage : kHomePage)));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
