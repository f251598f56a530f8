/*
 * Shows the program's log files on one tab and a system data report on the other, and lets both be
 * printed or saved. Construction runs Layout, CreateControls and Event_Open in that order, and the
 * controls' open handlers fill both tabs before the caller shows the window. The log view is
 * always rebuilt by ReadLog, which also removes the header that printing puts into the same
 * document for a while. The report is written by ShowSystemData from m_systemFacts, first at
 * opening and again when the network check answers.
 */
#include "healthreport/WSoftwareHealthReport.h"

#include "healthreport/HealthPrinting.h"
#include "healthreport/HealthResources.h"
#include "dialogs/OwnFileNote.h"
#include "dialogs/PrinterChoice.h"
#include "menus/MenuBarMain.h"
#include "windowing/Anchors.h"
#include "windowing/WindowBuild.h"
#include "settings/FileTypes.h"
#include "storage/HealthReport.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "widgets/SingleWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include "widgets/SaveFileNames.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(700, 500);
const QColor kLogTextColor(96, 96, 96);
const QColor kHeaderColor(0x16, 0x3E, 0xFF);

// Gives the slot itself by reference, so that closeEvent can empty it.
QPointer<WSoftwareHealthReport>& OpenInstance() {
    return SingleWindow<WSoftwareHealthReport>::Slot();
}

QColor TypeColor(HealthReport::EntryType type) {
    switch (type) {
    case HealthReport::EntryType::Info: return QColor(0, 153, 114);
    case HealthReport::EntryType::Warning: return QColor(255, 112, 112);
    case HealthReport::EntryType::Error: return QColor(255, 0, 0);
    }
    // Reached only for a value outside the three enumerators; such a mark looks like ordinary log
    // text.
    return kLogTextColor;
}
}  // namespace

WSoftwareHealthReport* WSoftwareHealthReport::instance() {
    return SingleWindow<WSoftwareHealthReport>::Get([] { return new WSoftwareHealthReport(); });
}

WSoftwareHealthReport::WSoftwareHealthReport() : QWidget(nullptr), m_controls(this, kDesignSize) {
    // Closing destroys the window, so a later instance() call builds a new one with freshly read
    // contents.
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

void WSoftwareHealthReport::CreateControls() {
    WindowBuild::Build(this, m_controls, m_ui);
    // These lists are what ShowTab switches. A control added to a tab has to be listed here too,
    // or it stays visible on both tabs.
    m_tab0Controls = {m_ui.Tab0PMAvailableLogs, m_ui.Tab0LSummary, m_ui.Tab0BBRefreshView, m_ui.Tab0TALogContents,
                      m_ui.Tab0BBTasks, m_ui.Tab0MyLine1};
    m_tab1Controls = {m_ui.LTab1Headline, m_ui.Tab1TASystemData, m_ui.Tab1BBTasks, m_ui.Tab1LInfoMessages,
                      m_ui.Tab1MyLine1};
    ShowTab(0);
    // The window comes back from its accessor with its contents read: the log choice
    // filled and the current log read, the task menus built, the system data report made.
    m_controls.RunOpenHandlers();
}

void WSoftwareHealthReport::Event_Open() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const qreal h = screen->geometry().height();
        const qreal w = screen->geometry().width();
        // Places the top edge at 15 percent of the screen height: for 1000 pixels, 500 - 5 * 70 =
        // 150.
        const int top = int(h / 2 - ((h / 2) / 100) * 70);
        const int left = int(w / 2 - width() / 2.0);
        // The screen's own origin is added because the primary screen need not start at 0, 0 on
        // the virtual desktop.
        move(screen->geometry().left() + left, screen->geometry().top() + top);
    }
    // Extends the title that Layout has already set, so it has to run after Layout and only once
    // per window.
    setWindowTitle(QStringLiteral("Ondrelo | ") + windowTitle());
    // The shared menus across the window's top. The controls move down below the bar and
    // the window grows by its height; their anchors are taken anew from where they now
    // stand, so resizes keep them below the bar, and the smallest window keeps the
    // smallest content area.
    if (QMenuBar* bar = MenuBarMain::instance().InstallOnWindow(this)) {
        const int barHeight = bar->height();
        setMinimumSize(600, 400 + barHeight);
        // Direct children only: nested widgets move along with their parents.
        const QList<QWidget*> controls = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) {
            const int locks = Anchors::LocksOf(control);
            if (control != bar && locks != Anchors::LockNone) Anchors::Place(control, control->geometry(), locks, size());
        }
        // Locked left, top and right, the bar follows the window's width and keeps its height.
        Anchors::Place(bar, bar->geometry(), Anchors::LockLeft | Anchors::LockTop | Anchors::LockRight, size());
    }
}

void WSoftwareHealthReport::ShowTab(int index) {
    // Each list compares the index for itself, so an index other than 0 or 1 hides both sets.
    for (QWidget* control : std::as_const(m_tab0Controls)) control->setVisible(index == 0);
    for (QWidget* control : std::as_const(m_tab1Controls)) control->setVisible(index == 1);
}

void WSoftwareHealthReport::TabPanel1_Change(TabPanel* control) { ShowTab(control->currentIndex()); }

void WSoftwareHealthReport::BBClose_Action(BevelButton*) { close(); }

void WSoftwareHealthReport::closeEvent(QCloseEvent* event) {
    // Deletion on close is deferred, so the slot would still point to this window for a moment.
    // Emptying it now makes an instance() call in between create a new window instead of returning
    // the closing one.
    if (OpenInstance() == this) OpenInstance() = nullptr;
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------------------
// Tab 0: the log viewer
// ---------------------------------------------------------------------------

void WSoftwareHealthReport::Tab0PMAvailableLogs_Open(PopupMenu* control) {
    {
        // Filled in one go: the current log is read once, when row 0 is chosen.
        QSignalBlocker blocker(control);
        control->addItem(SayCurrentLog());
        // The separator occupies row 1, so the backups sit in rows 2 to 4. SuggestedLogCopyName
        // and InsertPrintHeader count on these positions.
        control->insertSeparator(1);
        control->addItem(SayLog1());
        control->addItem(SayLog2());
        control->addItem(SayLog3());
        control->setCurrentIndex(0);
    }
    // The blocker has suppressed the change signal of setCurrentIndex, so the first read is called
    // explicitly, once the block has ended.
    ReadLog();
}

void WSoftwareHealthReport::Tab0PMAvailableLogs_Change(PopupMenu*) { ReadLog(); }

void WSoftwareHealthReport::Tab0BBRefreshView_Action(BevelButton*) { ReadLog(); }

// Finds the log by the row's text, which leaves the separator out of the count: the oldest backup
// is row 4 but log 3. A text that matches none falls back to the current log, 0.
int WSoftwareHealthReport::ChosenLogIndex() const {
    const QString text = m_ui.Tab0PMAvailableLogs->currentText();
    const QString names[] = {SayCurrentLog(), SayLog1(), SayLog2(), SayLog3()};
    for (int index = 0; index < 4; ++index)
        if (text == names[index]) return index;
    return 0;
}

QString WSoftwareHealthReport::SuggestedLogCopyName() const {
    // By the row: rows 2, 3 and 4 are the three older generations.
    const int row = m_ui.Tab0PMAvailableLogs->currentIndex();
    // Row 2 becomes generation 1 and row 4 becomes 3; row 0, the separator and an empty choice
    // (-1) become 0.
    return HealthReport::SuggestedLogCopyName(row >= 2 ? row - 1 : 0);
}

bool WSoftwareHealthReport::ReadLog() {
    QString fileText;
    int errorCode = 0;
    const int index = ChosenLogIndex();
    // Cleared before the read, so a file that cannot be opened does not leave another log's text
    // on display.
    m_ui.Tab0TALogContents->clear();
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
    QTextDocument* document = m_ui.Tab0TALogContents->document();
    QTextCursor cursor(document);
    // The edit block groups all insertions into one change of the document, so a long log is not
    // laid out again for each piece.
    cursor.beginEditBlock();
    // Marks the end of the text already inserted. With a mark at 20 of length 7, characters 0 to
    // 19 go in plain, 20 to 26 bold and coloured, and at becomes 27. The marks must therefore be
    // ascending and must not overlap.
    int at = 0;
    for (const HealthReport::TypeMark& mark : view.marks) {
        // A mark reaching past the end is passed over without moving at, so its characters follow
        // in the next plain stretch.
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

    // Scrolls the view to the end of the log.
    cursor.movePosition(QTextCursor::End);
    m_ui.Tab0TALogContents->setTextCursor(cursor);
    m_ui.Tab0TALogContents->ensureCursorVisible();

    const HealthReport::LogSummary summary = HealthReport::CountSummary(view.text);
    m_ui.Tab0LSummary->setText(SayLSummary1() + u' ' + QString::number(summary.entries) + QStringLiteral(" | ") +
                            SayLSummary2() + u' ' + QString::number(summary.warnings) + QStringLiteral(" | ") +
                            SayLSummary3() + u' ' + QString::number(summary.errors));
    return true;
}

// One table serves both the menu's filling and the running of the chosen task, so an item and its
// method cannot drift apart. Adding a task means adding a row here.
QList<WSoftwareHealthReport::LogTaskRow> WSoftwareHealthReport::LogTaskRows() {
    return {{LogTask::Print, Say1::Print(), &WSoftwareHealthReport::PrintLogAsked},
            {LogTask::Save, SaySave(), &WSoftwareHealthReport::SaveLogAsked}};
}

void WSoftwareHealthReport::Tab0BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, LogTaskRows()); }

void WSoftwareHealthReport::Tab0BBTasks_Action(BevelButton* /*control*/, QAction* chosen) {
    TaskMenus::RunChosen(this, LogTaskRows(), chosen);
}

void WSoftwareHealthReport::SaveLogAsked() {
    const QString path = AskSaveTarget(SaySaveDialogTitle1(), SuggestedLogCopyName());
    // Empty when no target was accepted; nothing is written and the remembered path stays as it
    // was.
    if (path.isEmpty()) return;
    SaveLogCopy(path);
    SetLastNativePath(path);
}

// Puts the header into the live log view, not into a copy. Each caller must run ReadLog
// afterwards, or the header would stay visible and end up in saved copies.
void WSoftwareHealthReport::InsertPrintHeader() {
    // Indexed by pop-up row, which is why the current log appears twice: the second entry fills
    // the separator's place. The functions fetch the texts at each call, so the static array does
    // not hold on to one language.
    static const std::function<QString()> rowTexts[] = {[] { return SayCurrentLog(); }, [] { return SayCurrentLog(); },
                                                        [] { return SayLog1(); }, [] { return SayLog2(); },
                                                        [] { return SayLog3(); }};
    // Also turns -1, the index of a pop-up without a choice, into row 0.
    const int row = qBound(0, m_ui.Tab0PMAvailableLogs->currentIndex(), 4);
    const QString header = HealthReport::ProductLine() + u'\n' + rowTexts[row]() + QStringLiteral("...\n\n");
    QTextCursor cursor(m_ui.Tab0TALogContents->document());
    cursor.movePosition(QTextCursor::Start);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(kLogTextColor);
    cursor.insertText(header, bold);
}

bool WSoftwareHealthReport::PrintLog(QPrinter* printer) {
    InsertPrintHeader();
    const bool printed = HealthPrinting::PrintStyledText(*m_ui.Tab0TALogContents->document(), printer);
    // Takes the header out again whether or not printing succeeded; the result returned is that of
    // the printing alone.
    ReadLog();
    return printed;
}

bool WSoftwareHealthReport::SaveLogCopy(const QString& path) {
    QString error;
    // Saves what the view shows, so entries logged since the last read are not in the copy.
    if (HealthReport::WriteUtf8TextFile(path, m_ui.Tab0TALogContents->toPlainText(), &error)) return true;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WSoftwareHealthReport.SaveLogCopy: Cannot write %1 (%2).")
                     .arg(QDir::toNativeSeparators(path), error),
                 true);
    return false;
}

void WSoftwareHealthReport::AskAndPrint(bool logView) {
    // Inserted before the printer dialog opens, so the header is visible in the view while the
    // user chooses.
    if (logView) InsertPrintHeader();
    QPrinter printer(QPrinter::HighResolution);
    if (PrinterChoice::Ask(printer, this, this)) {
        QTextEdit* area = logView ? m_ui.Tab0TALogContents : m_ui.Tab1TASystemData;
        HealthPrinting::PrintStyledText(*area->document(), &printer);
    }
    // Outside the condition on purpose: a cancelled dialog must remove the header too.
    if (logView) ReadLog();
}

QString WSoftwareHealthReport::AskSaveTarget(const QString& title, const QString& suggestedName) {
    // Joins the suggested name to the remembered path, so the dialog starts where the last copy
    // was saved.
    const QString start = QDir(GetLastNativePath()).filePath(suggestedName);
    const QString chosen = SaveFileNames::ChooseSaveFile(this, title, start, FileTypes::UnicodeText().NameFilter());
    // A copy over one of the program's own files (its log among them) is refused here.
    return OwnFileNote::Accepts(this, chosen) ? chosen : QString();
}

// ---------------------------------------------------------------------------
// Tab 1: the system data report
// ---------------------------------------------------------------------------

void WSoftwareHealthReport::Tab1TASystemData_Open(TextArea*) {
    // Replaces the whole set of facts, so the screens and the sound result below are added to
    // fresh data.
    m_systemFacts = SystemDataReport::CollectFacts();
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        m_systemFacts.screens.append({screen->size().width(), screen->size().height(), screen->depth()});
    m_systemFacts.soundOk = HealthResources::SoundTest();
    // The thorough check's ping answers within 2.5 s, by its signal: the window opens and
    // answers meanwhile, the report saying that the check is under way and its tasks held,
    // so that no copy of it goes out without its network line.
    if (!m_networkCheck) {
        // Created and connected once; a second run of this handler reuses the object, so one
        // answer does not rewrite the report twice. The window is its parent and deletes it.
        m_networkCheck = new NetworkCheck(this);
        connect(m_networkCheck, &NetworkCheck::Answered, this, [this](int code) {
            m_systemFacts.wanCode = code;
            ShowSystemData();
        });
    }
    // (A ping that cannot start answers at once, by the signal, inside Start.)
    m_systemFacts.wanCode.reset();
    // Assigned only when Start returns a code; an empty return must not overwrite one that the
    // signal has just stored.
    if (const std::optional<int> known = m_networkCheck->Start(true)) m_systemFacts.wanCode = known;
    ShowSystemData();
}

// Rewrites the whole text from the facts, so it can run again at any time, with or without a
// network code.
void WSoftwareHealthReport::ShowSystemData() {
    TextArea* control = m_ui.Tab1TASystemData;
    const QList<SystemDataReport::Piece> pieces = SystemDataReport::Build(m_systemFacts);

    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setForeground(QColor(0x60, 0x60, 0x60));
    QTextCharFormat header = plain;
    header.setFontWeight(QFont::Bold);
    header.setForeground(kHeaderColor);
    control->clear();
    QTextCursor cursor(control->document());
    cursor.beginEditBlock();
    for (const SystemDataReport::Piece& piece : pieces) cursor.insertText(piece.text, piece.header ? header : plain);
    cursor.endEditBlock();
    // Unlike the log, the report is shown from its beginning.
    cursor.movePosition(QTextCursor::Start);
    control->setTextCursor(cursor);
    // An unset code means the ping is still out. The task button opens up with the second call,
    // made when the answer arrives.
    m_ui.Tab1BBTasks->setEnabled(m_systemFacts.wanCode.has_value());
}

// Works like LogTaskRows. Copying needs no target, so its row points straight at the public
// method, while the other two go through a dialog first.
QList<WSoftwareHealthReport::SystemDataTaskRow> WSoftwareHealthReport::SystemDataTaskRows() {
    return {{SystemDataTask::Print, Say1::Print(), &WSoftwareHealthReport::PrintSystemDataAsked},
            {SystemDataTask::Save, SaySave(), &WSoftwareHealthReport::SaveSystemDataAsked},
            {SystemDataTask::Copy, SayClipboardCopy(), &WSoftwareHealthReport::CopySystemData}};
}

void WSoftwareHealthReport::Tab1BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, SystemDataTaskRows()); }

void WSoftwareHealthReport::Tab1BBTasks_Action(BevelButton* /*control*/, QAction* chosen) {
    TaskMenus::RunChosen(this, SystemDataTaskRows(), chosen);
}

void WSoftwareHealthReport::SaveSystemDataAsked() {
    const QString path = AskSaveTarget(SaySaveDialogTitle2(), SystemDataReport::SuggestedFileName());
    if (path.isEmpty()) return;
    SaveSystemData(path);
    SetLastNativePath(path);
}

void WSoftwareHealthReport::Tab1BBTasks_MouseEnter(BevelButton*) {
    m_ui.Tab1LInfoMessages->setText(SayInfoSensitiveData());
}

// Only the label's text is emptied; its visibility belongs to ShowTab.
void WSoftwareHealthReport::Tab1BBTasks_MouseExit(BevelButton*) { m_ui.Tab1LInfoMessages->setText(QString()); }

bool WSoftwareHealthReport::PrintSystemData(QPrinter* printer) {
    // The report is printed as it stands, without an added header, so no rebuild is needed
    // afterwards.
    return HealthPrinting::PrintStyledText(*m_ui.Tab1TASystemData->document(), printer);
}

bool WSoftwareHealthReport::SaveSystemData(const QString& path) {
    QString error;
    // Plain text only: the bold and coloured headers lose their styling in the file.
    if (HealthReport::WriteUtf8TextFile(path, m_ui.Tab1TASystemData->toPlainText(), &error)) return true;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WSoftwareHealthReport.SaveSystemData: Cannot write %1 (%2).")
                     .arg(QDir::toNativeSeparators(path), error),
                 true);
    return false;
}

void WSoftwareHealthReport::CopySystemData() {
    QGuiApplication::clipboard()->setText(m_ui.Tab1TASystemData->toPlainText());
}
