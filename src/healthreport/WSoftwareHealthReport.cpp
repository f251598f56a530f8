#include "healthreport/WSoftwareHealthReport.h"

#include "settings/FileTypes.h"
#include "menus/MenuBarMain.h"
#include "platform/gui/Anchors.h"
#include "storage/HealthReport.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "storage/SystemDataReport.h"
#include "healthreport/HealthPrinting.h"
#include "healthreport/HealthResources.h"
#include "texts/Say1.h"
#include "widgets/MyStaticBasisTools.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(700, 500);
constexpr int kLockAll = Anchors::LockLeft | Anchors::LockTop | Anchors::LockRight | Anchors::LockBottom;
const QColor kLogTextColor(96, 96, 96);
const QColor kHeaderColor(0x16, 0x3E, 0xFF);

QPointer<WSoftwareHealthReport>& OpenInstance() {
    static QPointer<WSoftwareHealthReport> window;
    return window;
}

QColor TypeColor(HealthReport::EntryType type) {
    switch (type) {
    case HealthReport::EntryType::Info: return QColor(0, 153, 114);
    case HealthReport::EntryType::Warning: return QColor(255, 112, 112);
    case HealthReport::EntryType::Error: return QColor(255, 0, 0);
    }
    return kLogTextColor;
}

QTextEdit* NewTextArea(QWidget* parent, const QString& name, const QColor& textColor) {
    auto* area = new QTextEdit(parent);
    area->setObjectName(name);
    area->setReadOnly(true);
    area->setAcceptRichText(false);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    area->setFont(font);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, textColor);
    area->setPalette(palette);
    area->setTextColor(textColor);
    return area;
}

MyStaticBasisTools::MyLine* NewLine(QWidget* parent, const QString& name) {
    auto* line = new MyStaticBasisTools::MyLine(parent);
    line->setObjectName(name);
    line->Thickness = 1;
    line->Direction = QStringLiteral("Horizontal");
    return line;
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, const QString& picture,
                       int indent, int fontSize = 0) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    HealthResources::SetButtonFace(button, picture, indent, fontSize);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
}  // namespace

WSoftwareHealthReport* WSoftwareHealthReport::instance() {
    if (!OpenInstance()) OpenInstance() = new WSoftwareHealthReport();
    return OpenInstance();
}

WSoftwareHealthReport::WSoftwareHealthReport() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WSoftwareHealthReport"));
    Layout();
    CreateControls();
    Event_Open();
}

void WSoftwareHealthReport::Layout() {
    setWindowTitle(SayWindowHeadline());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(kDesignSize);
    setMinimumSize(600, 400);
    setMaximumSize(32000, 32000);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(palette);
}

void WSoftwareHealthReport::CreateControls() { CreateControls0(); }

void WSoftwareHealthReport::CreateControls0() {
    using namespace Anchors;
    // The tab panel is the frame; the controls of each tab stand on the window at window
    // coordinates above it and are shown with their tab. Places are given for a window of
    // the design size; the locks keep the distances to the window's edges on resizes.
    m_tabPanel1 = new QTabWidget(this);
    m_tabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    m_tabPanel1->addTab(new QWidget(m_tabPanel1), SayTab0());
    m_tabPanel1->addTab(new QWidget(m_tabPanel1), SayTab1());
    Place(m_tabPanel1, QRect(20, 14, 660, 432), kLockAll, kDesignSize);

    m_tab0LSummary = new QLabel(SayLSummary1(), this);
    m_tab0LSummary->setObjectName(QStringLiteral("Tab0LSummary"));
    m_tab0LSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tab0LSummary->setStyleSheet(QStringLiteral("color: black;"));
    Place(m_tab0LSummary, QRect(243, 53, 317, 20), LockLeft | LockTop | LockRight, kDesignSize);

    m_tab0PMAvailableLogs = new QComboBox(this);
    m_tab0PMAvailableLogs->setObjectName(QStringLiteral("Tab0PMAvailableLogs"));
    Place(m_tab0PMAvailableLogs, QRect(31, 52, 200, 20), LockLeft | LockTop, kDesignSize);

    m_tab0BBRefreshView =
        NewButton(this, QStringLiteral("Tab0BBRefreshView"), SayRefreshView(), QStringLiteral("Button_Choice_98x18"), 20, 10);
    Place(m_tab0BBRefreshView, QRect(572, 55, 100, 18), LockTop | LockRight, kDesignSize);

    m_tab0TALogContents = NewTextArea(this, QStringLiteral("Tab0TALogContents"), QColor(0x4D, 0x4D, 0x4D));
    Place(m_tab0TALogContents, QRect(31, 97, 638, 303), kLockAll, kDesignSize);

    m_tab0BBTasks = NewButton(this, QStringLiteral("Tab0BBTasks"), Say1::MoreTasks(),
                              QStringLiteral("Button_TasksMenu_138x20"), 30);
    Place(m_tab0BBTasks, QRect(31, 412, 140, 22), LockLeft | LockBottom, kDesignSize);

    m_tab1BBTasks = NewButton(this, QStringLiteral("Tab1BBTasks"), Say1::MoreTasks(),
                              QStringLiteral("Button_TasksMenu_138x20"), 30);
    Place(m_tab1BBTasks, QRect(31, 412, 140, 22), LockLeft | LockBottom, kDesignSize);

    m_tab1TASystemData = NewTextArea(this, QStringLiteral("Tab1TASystemData"), QColor(0x60, 0x60, 0x60));
    Place(m_tab1TASystemData, QRect(31, 84, 638, 316), kLockAll, kDesignSize);

    m_lTab1Headline = new QLabel(SayTab1Headline(), this);
    m_lTab1Headline->setObjectName(QStringLiteral("LTab1Headline"));
    m_lTab1Headline->setStyleSheet(QStringLiteral("color: black; font-weight: bold; background: transparent;"));
    Place(m_lTab1Headline, QRect(31, 52, 638, 20), LockLeft | LockTop, kDesignSize);

    m_tab1LInfoMessages = new QLabel(this);
    m_tab1LInfoMessages->setObjectName(QStringLiteral("Tab1LInfoMessages"));
    m_tab1LInfoMessages->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // In the tab's own font size, like every other text of the tab.
    m_tab1LInfoMessages->setStyleSheet(QStringLiteral("color: #606060;"));
    Place(m_tab1LInfoMessages, QRect(183, 412, 486, 20), LockLeft | LockRight | LockBottom, kDesignSize);

    m_tab0MyLine1 = NewLine(this, QStringLiteral("Tab0MyLine1"));
    Place(m_tab0MyLine1, QRect(31, 85, 638, 1), LockLeft | LockTop | LockRight, kDesignSize);
    m_tab1MyLine1 = NewLine(this, QStringLiteral("Tab1MyLine1"));
    Place(m_tab1MyLine1, QRect(31, 73, 638, 1), LockLeft | LockTop | LockRight, kDesignSize);

    m_bbClose = NewButton(this, QStringLiteral("BBClose"), Say1::Close(), QStringLiteral("Button_Cancel_138x20"), 35);
    Place(m_bbClose, QRect(540, 458, 140, 22), LockRight | LockBottom, kDesignSize);

    m_tab0Controls = {m_tab0PMAvailableLogs, m_tab0LSummary, m_tab0BBRefreshView, m_tab0TALogContents,
                      m_tab0BBTasks, m_tab0MyLine1};
    m_tab1Controls = {m_lTab1Headline, m_tab1TASystemData, m_tab1BBTasks, m_tab1LInfoMessages, m_tab1MyLine1};
    for (QWidget* control : m_tab0Controls + m_tab1Controls) control->raise();
    m_bbClose->raise();

    // Focus order: within tab 0, then within tab 1, then the panel and the close button.
    QWidget::setTabOrder(m_tab0PMAvailableLogs, m_tab0LSummary);
    QWidget::setTabOrder(m_tab0LSummary, m_tab0BBRefreshView);
    QWidget::setTabOrder(m_tab0BBRefreshView, m_tab0TALogContents);
    QWidget::setTabOrder(m_tab0TALogContents, m_tab0BBTasks);
    QWidget::setTabOrder(m_tab0BBTasks, m_tab1TASystemData);
    QWidget::setTabOrder(m_tab1TASystemData, m_tab1BBTasks);
    QWidget::setTabOrder(m_tab1BBTasks, m_tabPanel1);
    QWidget::setTabOrder(m_tabPanel1, m_bbClose);

    // Handlers.
    Tab0PMAvailableLogs_Open();
    connect(m_tab0PMAvailableLogs, &QComboBox::currentIndexChanged, this, [this] { ReadLog(); });
    connect(m_tab0BBRefreshView, &QPushButton::clicked, this, [this] { ReadLog(); });
    Tab0BBTasks_Open();
    Tab1BBTasks_Open();
    m_tab1BBTasks->installEventFilter(this);
    connect(m_bbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_tabPanel1, &QTabWidget::currentChanged, this, [this](int index) { ShowTab(index); });
    ShowTab(0);

    ReadLog();
    Tab1TASystemData_Open();
}

void WSoftwareHealthReport::Event_Open() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const qreal h = screen->geometry().height();
        const qreal w = screen->geometry().width();
        const int top = int(h / 2 - ((h / 2) / 100) * 70);
        const int left = int(w / 2 - width() / 2.0);
        move(screen->geometry().left() + left, screen->geometry().top() + top);
    }
    setWindowTitle(QStringLiteral("Ondrelo | ") + windowTitle());
    // The shared menus across the window's top. The controls move down below the bar and
    // the window grows by its height; their anchors are taken anew from where they now
    // stand, so resizes keep them below the bar, and the smallest window keeps the
    // smallest content area.
    if (QMenuBar* bar = MenuBarMain::instance().InstallOnWindow(this)) {
        const int barHeight = bar->height();
        setMinimumSize(600, 400 + barHeight);
        const QList<QWidget*> controls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) {
            const int locks = Anchors::LocksOf(control);
            if (control != bar && locks != Anchors::LockNone) Anchors::Place(control, control->geometry(), locks, size());
        }
        Anchors::Place(bar, bar->geometry(), Anchors::LockLeft | Anchors::LockTop | Anchors::LockRight, size());
    }
}

void WSoftwareHealthReport::ShowTab(int index) {
    for (QWidget* control : m_tab0Controls) control->setVisible(index == 0);
    for (QWidget* control : m_tab1Controls) control->setVisible(index == 1);
}

void WSoftwareHealthReport::closeEvent(QCloseEvent* event) {
    if (OpenInstance() == this) OpenInstance() = nullptr;
    QWidget::closeEvent(event);
}

bool WSoftwareHealthReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tab1BBTasks) {
        if (event->type() == QEvent::Enter) Tab1BBTasks_MouseEnter();
        if (event->type() == QEvent::Leave) Tab1BBTasks_MouseExit();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Tab 0: the log viewer
// ---------------------------------------------------------------------------

void WSoftwareHealthReport::Tab0PMAvailableLogs_Open() {
    QSignalBlocker blocker(m_tab0PMAvailableLogs);
    m_tab0PMAvailableLogs->addItem(SayCurrentLog());
    m_tab0PMAvailableLogs->insertSeparator(1);
    m_tab0PMAvailableLogs->addItem(SayLog1());
    m_tab0PMAvailableLogs->addItem(SayLog2());
    m_tab0PMAvailableLogs->addItem(SayLog3());
    m_tab0PMAvailableLogs->setCurrentIndex(0);
}

int WSoftwareHealthReport::ChosenLogIndex() const {
    const QString text = m_tab0PMAvailableLogs->currentText();
    const QString names[] = {SayCurrentLog(), SayLog1(), SayLog2(), SayLog3()};
    for (int index = 0; index < 4; ++index)
        if (text == names[index]) return index;
    return 0;
}

QString WSoftwareHealthReport::SuggestedLogCopyName() const {
    // By the row: rows 2, 3 and 4 are the three older generations.
    const int row = m_tab0PMAvailableLogs->currentIndex();
    return HealthReport::SuggestedLogCopyName(row >= 2 ? row - 1 : 0);
}

bool WSoftwareHealthReport::ReadLog() {
    QString fileText;
    int errorCode = 0;
    const int index = ChosenLogIndex();
    m_tab0TALogContents->clear();
    if (!HealthReport::ReadLogFile(index, &fileText, &errorCode)) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WSoftwareHealthReport.ReadLog: Cannot open the log file %1 (error code %2).")
                         .arg(QDir::toNativeSeparators(MyLog::LogFilePath(index)))
                         .arg(errorCode),
                     true);
        return false;
    }
    const HealthReport::LogView view = HealthReport::BuildLogView(fileText);

    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setForeground(kLogTextColor);
    QTextDocument* document = m_tab0TALogContents->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    int at = 0;
    for (const HealthReport::TypeMark& mark : view.marks) {
        if (mark.start + mark.length > view.text.size()) continue;
        cursor.insertText(view.text.mid(at, mark.start - at), plain);
        QTextCharFormat typeFormat = plain;
        typeFormat.setFontWeight(QFont::Bold);
        typeFormat.setForeground(TypeColor(mark.type));
        cursor.insertText(view.text.mid(mark.start, mark.length), typeFormat);
        at = mark.start + mark.length;
    }
    cursor.insertText(view.text.mid(at), plain);
    cursor.endEditBlock();

    cursor.movePosition(QTextCursor::End);
    m_tab0TALogContents->setTextCursor(cursor);
    m_tab0TALogContents->ensureCursorVisible();

    const HealthReport::LogSummary summary = HealthReport::CountSummary(view.text);
    m_tab0LSummary->setText(SayLSummary1() + u' ' + QString::number(summary.entries) + QStringLiteral(" | ") +
                            SayLSummary2() + u' ' + QString::number(summary.warnings) + QStringLiteral(" | ") +
                            SayLSummary3() + u' ' + QString::number(summary.errors));
    return true;
}

void WSoftwareHealthReport::Tab0BBTasks_Open() {
    m_tab0Menu = new QMenu(m_tab0BBTasks);
    m_tab0Menu->addAction(Say1::Print(), this, [this] { Tab0BBTasks_Action(0); });
    m_tab0Menu->addAction(SaySave(), this, [this] { Tab0BBTasks_Action(1); });
    m_tab0BBTasks->setMenu(m_tab0Menu);
}

void WSoftwareHealthReport::Tab0BBTasks_Action(int item) {
    if (item == 0) {
        AskAndPrint(true);
    } else if (item == 1) {
        const QString path = AskSaveTarget(SaySaveDialogTitle1(), SuggestedLogCopyName());
        if (path.isEmpty()) return;
        SaveLogCopy(path);
        SetLastNativePath(path);
    }
}

void WSoftwareHealthReport::InsertPrintHeader() {
    static const std::function<QString()> rowTexts[] = {[] { return SayCurrentLog(); }, [] { return SayCurrentLog(); },
                                                        [] { return SayLog1(); }, [] { return SayLog2(); },
                                                        [] { return SayLog3(); }};
    const int row = qBound(0, m_tab0PMAvailableLogs->currentIndex(), 4);
    const QString header = HealthReport::ProductLine() + u'\n' + rowTexts[row]() + QStringLiteral("...\n\n");
    QTextCursor cursor(m_tab0TALogContents->document());
    cursor.movePosition(QTextCursor::Start);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(kLogTextColor);
    cursor.insertText(header, bold);
}

bool WSoftwareHealthReport::PrintLog(QPrinter* printer) {
    InsertPrintHeader();
    const bool printed = HealthPrinting::PrintStyledText(*m_tab0TALogContents->document(), printer);
    ReadLog();
    return printed;
}

bool WSoftwareHealthReport::SaveLogCopy(const QString& path) {
    QString error;
    if (HealthReport::WriteUtf8TextFile(path, m_tab0TALogContents->toPlainText(), &error)) return true;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WSoftwareHealthReport.SaveLogCopy: Cannot write %1 (%2).")
                     .arg(QDir::toNativeSeparators(path), error),
                 true);
    return false;
}

void WSoftwareHealthReport::AskAndPrint(bool logView) {
    if (logView) InsertPrintHeader();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        QTextEdit* area = logView ? m_tab0TALogContents : m_tab1TASystemData;
        HealthPrinting::PrintStyledText(*area->document(), &printer);
    }
    if (logView) ReadLog();
}

QString WSoftwareHealthReport::AskSaveTarget(const QString& title, const QString& suggestedName) {
    const QString start = QDir(GetLastNativePath()).filePath(suggestedName);
    return QFileDialog::getSaveFileName(this, title, start, FileTypes::UnicodeText().NameFilter());
}

// ---------------------------------------------------------------------------
// Tab 1: the system data report
// ---------------------------------------------------------------------------

void WSoftwareHealthReport::Tab1TASystemData_Open() {
    SystemDataReport::Facts facts = SystemDataReport::CollectFacts();
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        facts.screens.append({screen->size().width(), screen->size().height(), screen->depth()});
    facts.soundOk = HealthResources::SoundTest();
    const QList<SystemDataReport::Piece> pieces = SystemDataReport::Build(facts);

    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setForeground(QColor(0x60, 0x60, 0x60));
    QTextCharFormat header = plain;
    header.setFontWeight(QFont::Bold);
    header.setForeground(kHeaderColor);
    m_tab1TASystemData->clear();
    QTextCursor cursor(m_tab1TASystemData->document());
    cursor.beginEditBlock();
    for (const SystemDataReport::Piece& piece : pieces) cursor.insertText(piece.text, piece.header ? header : plain);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    m_tab1TASystemData->setTextCursor(cursor);
}

void WSoftwareHealthReport::Tab1BBTasks_Open() {
    m_tab1Menu = new QMenu(m_tab1BBTasks);
    m_tab1Menu->addAction(Say1::Print(), this, [this] { Tab1BBTasks_Action(0); });
    m_tab1Menu->addAction(SaySave(), this, [this] { Tab1BBTasks_Action(1); });
    m_tab1Menu->addAction(SayClipboardCopy(), this, [this] { Tab1BBTasks_Action(2); });
    m_tab1BBTasks->setMenu(m_tab1Menu);
}

void WSoftwareHealthReport::Tab1BBTasks_Action(int item) {
    switch (item) {
    case 0: AskAndPrint(false); break;
    case 1: {
        const QString path = AskSaveTarget(SaySaveDialogTitle2(), SystemDataReport::SuggestedFileName());
        if (!path.isEmpty()) {
            SaveSystemData(path);
            SetLastNativePath(path);
        }
        break;
    }
    case 2: CopySystemData(); break;
    default: break;
    }
}

void WSoftwareHealthReport::Tab1BBTasks_MouseEnter() { m_tab1LInfoMessages->setText(SayInfoSensitiveData()); }

void WSoftwareHealthReport::Tab1BBTasks_MouseExit() { m_tab1LInfoMessages->setText(QString()); }

bool WSoftwareHealthReport::PrintSystemData(QPrinter* printer) {
    return HealthPrinting::PrintStyledText(*m_tab1TASystemData->document(), printer);
}

bool WSoftwareHealthReport::SaveSystemData(const QString& path) {
    QString error;
    if (HealthReport::WriteUtf8TextFile(path, m_tab1TASystemData->toPlainText(), &error)) return true;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WSoftwareHealthReport.SaveSystemData: Cannot write %1 (%2).")
                     .arg(QDir::toNativeSeparators(path), error),
                 true);
    return false;
}

void WSoftwareHealthReport::CopySystemData() {
    QGuiApplication::clipboard()->setText(m_tab1TASystemData->toPlainText());
}
