#pragma once
// The Global Preferences page's options: the update search, the network check, the
// main window's state at start, the backup and archive clean-up intervals, the
// newsletter's page and the password protection.
#include "preferences/PreferencesSection.h"

#include <QUrl>
#include <functional>

class GlobalOptionsSection : public PreferencesSection {
    Q_OBJECT
public:
    // backupsChanged runs once a password change has made a new backup generation.
    GlobalOptionsSection(PreferencesForm& form, std::function<void()> backupsChanged)
        : PreferencesSection(form), m_backupsChanged(std::move(backupsChanged)) {}

    // How the newsletter button opens its page (replaceable for tests).
    static std::function<void(const QUrl&)> UrlOpener;
    static QUrl NewsletterPage();

public Q_SLOTS:
    void CSignCBUpdateAutoSearch_Paint(Canvas* control, QPainter& g);
    void CBUpdateAutoSearch_Open(CheckBox* control);
    void CBUpdateAutoSearch_Action(CheckBox* control);
    void BBNewsletter_Action(BevelButton* control);
    void BBNewsletter_MouseEnter(BevelButton* control);
    void BBNewsletter_MouseExit(BevelButton* control);
    void PMDatabaseBackupInterval_Change(PopupMenu* control);
    void PMDatabaseBackupInterval_Open(PopupMenu* control);
    void CSignPMDatabaseBackupInterval_Paint(Canvas* control, QPainter& g);
    void PMMailArchiveCleanup_Change(PopupMenu* control);
    void PMMailArchiveCleanup_Open(PopupMenu* control);
    void CSignPMMailArchiveCleanup_Paint(Canvas* control, QPainter& g);
    void CBReliableWANCheck_Open(CheckBox* control);
    void CBReliableWANCheck_Action(CheckBox* control);
    void CSignCBReliableWANCheck_Paint(Canvas* control, QPainter& g);
    void BBPasswordProtection_Action(BevelButton* control);
    void BBPasswordProtection_MouseEnter(BevelButton* control);
    void BBPasswordProtection_MouseExit(BevelButton* control);
    void CSignPMMainWindowState_Paint(Canvas* control, QPainter& g);
    void PMMainWindowState_Change(PopupMenu* control);
    void PMMainWindowState_Open(PopupMenu* control);

private:
    // Not a slot: no control of that name.
    void FollowBackups() { m_backupsChanged(); }

    std::function<void()> m_backupsChanged;
};
