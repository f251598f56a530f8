// The Global Preferences page's options: each control's Open handler shows its
// ConfigDetails key, its change handler stores the control's value at once, enables
// BBSave and redraws the option's indicator.
#include "preferences/GlobalOptionsSection.h"

#include "dialogs/WAboutMe.h"
#include "password/WSetPassword.h"

#include <QDesktopServices>
#include <QPainter>
#include <QPointer>

namespace {
// Leaving a button puts kNoteColour on its label, so this has to equal the colour the labels start
// with; otherwise a label would look different after the first hover.
const QColor kNoteColour(0x60, 0x60, 0x60);
const QColor kHoverColour(0x16, 0x3E, 0xFF);
}  // namespace

// BBNewsletter_Action calls through this variable, so a replacement takes effect at the next
// click. It must hold a callable: calling an empty std::function throws.
std::function<void(const QUrl&)> GlobalOptionsSection::UrlOpener = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
};

QUrl GlobalOptionsSection::NewsletterPage() { return WAboutMe::MakerPage(QStringLiteral("/Newsletter/")); }

// --- Global Preferences page ------------------------------------------------------------

void GlobalOptionsSection::CSignCBUpdateAutoSearch_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
// The Open and Action handlers of a check box must name the same key and the same indicator, or
// the box would show one setting and store another.
void GlobalOptionsSection::CBUpdateAutoSearch_Open(CheckBox* control) {
    OpenCheckBox(control, "UpdateAutoSearch", ui().global.CSignCBUpdateAutoSearch);
}
void GlobalOptionsSection::CBUpdateAutoSearch_Action(CheckBox* control) {
    ChangeCheckBox(control, "UpdateAutoSearch", ui().global.CSignCBUpdateAutoSearch);
}
void GlobalOptionsSection::CSignCBReliableWANCheck_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
void GlobalOptionsSection::CBReliableWANCheck_Open(CheckBox* control) {
    OpenCheckBox(control, "ReliableWANCheck", ui().global.CSignCBReliableWANCheck);
}
void GlobalOptionsSection::CBReliableWANCheck_Action(CheckBox* control) {
    ChangeCheckBox(control, "ReliableWANCheck", ui().global.CSignCBReliableWANCheck);
}

void GlobalOptionsSection::CSignPMMainWindowState_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
void GlobalOptionsSection::PMMainWindowState_Open(PopupMenu* control) {
    // Cleared first, so that a second opening does not add the two rows again.
    control->clear();
    control->addItems({SayShowMainWindow(), SayHideMainWindow()});
    // The row order carries the meaning: row 0 shows the window (true), row 1 hides it (false).
    // PMMainWindowState_Change maps the index back in the same way, so both must change together.
    control->setCurrentIndex(Settings::Flag(SettingKey::MainWindowVisibility) ? 0 : 1);
    Redraw(ui().global.CSignPMMainWindowState);
}
void GlobalOptionsSection::PMMainWindowState_Change(PopupMenu* control) {
    Edited();
    // With no current row the index is -1. Without this test that would be stored as false, the
    // same as choosing to hide the window.
    if (control->currentIndex() == 0 || control->currentIndex() == 1)
        Store("MainWindowVisibility", control->currentIndex() == 0);
    Redraw(ui().global.CSignPMMainWindowState);
}

void GlobalOptionsSection::CSignPMDatabaseBackupInterval_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
void GlobalOptionsSection::CSignPMMailArchiveCleanup_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void GlobalOptionsSection::BBNewsletter_Action(BevelButton* /*control*/) { UrlOpener(NewsletterPage()); }
void GlobalOptionsSection::BBNewsletter_MouseEnter(BevelButton*) { SetLabelColour(ui().global.LNewsletter, kHoverColour); }
void GlobalOptionsSection::BBNewsletter_MouseExit(BevelButton*) { SetLabelColour(ui().global.LNewsletter, kNoteColour); }

void GlobalOptionsSection::BBPasswordProtection_Action(BevelButton* /*control*/) {
    // Every file is re-keyed: refused while other work runs, and asked again when the
    // change is started from the window.
    if (m_form.FilesBusyRefused()) return;
    WSetPassword* password = WSetPassword::instance();
    // The test is run later by the dialog, when the preferences form may be gone. The QPointer is
    // null by then, and the test answers "not busy" instead of reaching a deleted form.
    password->SetBusyTest([form = QPointer<PreferencesForm>(&m_form)] { return form && form->FilesBusyRefused(); });
    // A finished change has made a new backup generation: the restore buttons follow.
    connect(password, &WSetPassword::ChangeFinished, this, &GlobalOptionsSection::FollowBackups, Qt::UniqueConnection);
    // Shown last, so that the busy test and the connection are in place before a change can start.
    // Clicking again may meet the same dialog; Qt::UniqueConnection then prevents a second
    // connection, but it works only with member functions, so FollowBackups cannot become a
    // lambda.
    password->ShowMe(Window());
}
void GlobalOptionsSection::BBPasswordProtection_MouseEnter(BevelButton*) {
    SetLabelColour(ui().global.LPasswordProtection, kHoverColour);
}
void GlobalOptionsSection::BBPasswordProtection_MouseExit(BevelButton*) {
    SetLabelColour(ui().global.LPasswordProtection, kNoteColour);
}

// --- intervals ------------------------------------------------------------------------------

void GlobalOptionsSection::PMDatabaseBackupInterval_Open(PopupMenu* control) {
    // The change handler passes on the control, the key and the indicator but no number of days,
    // so check OpenRows and ChangeRow before adding or moving a row.
    OpenRows(control, {SayDisableBackups(), Say1Day(), Say7Days(), Say14Days(), Say30Days()}, DeclaredSetting::DatabaseBackupInterval,
             ui().global.CSignPMDatabaseBackupInterval);
}
void GlobalOptionsSection::PMDatabaseBackupInterval_Change(PopupMenu* control) {
    ChangeRow(control, "DatabaseBackupInterval", ui().global.CSignPMDatabaseBackupInterval);
}
void GlobalOptionsSection::PMMailArchiveCleanup_Open(PopupMenu* control) {
    // The same position stands for another span than in the backup list: row 1 is 30 days here and
    // 1 day there.
    OpenRows(control, {SayDisableCleanup(), Say30Days(), Say90Days(), Say180Days(), Say365Days()}, DeclaredSetting::MailArchiveCleanup,
             ui().global.CSignPMMailArchiveCleanup);
}
void GlobalOptionsSection::PMMailArchiveCleanup_Change(PopupMenu* control) {
    ChangeRow(control, "MailArchiveCleanup", ui().global.CSignPMMailArchiveCleanup);
}
