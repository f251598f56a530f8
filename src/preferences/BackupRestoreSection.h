#pragma once
// The Global Preferences page's restore buttons: the captions of the three backup
// generations and the restore of one, after which the program quits.
#include "preferences/PreferencesSection.h"

#include <QDateTime>
#include <QLocale>

class BackupRestoreSection : public PreferencesSection {
    Q_OBJECT
public:
    using PreferencesSection::PreferencesSection;

    // Shows each generation's date and time on its button; a button without a backup is off.
    void SetBackupControls();
    // "Backup from <date>, <time>" of a backup generation (1 to 3), as its restore button
    // and the restore question name it; empty when the generation has no backup.
    static QString BackupStamp(int generation);
    // The caption of a backup made at that moment, with the date and time in the given
    // locale's short forms, the time with its seconds.
    static QString BackupCaption(const QDateTime& made, const QLocale& locale);

public Q_SLOTS:
    void BBRestoreBackup1_Action(BevelButton* control);
    void BBRestoreBackup2_Action(BevelButton* control);
    void BBRestoreBackup3_Action(BevelButton* control);

private:
    // The restore of backup generation 1..3: true when the files were replaced and the
    // quit requested; false when refused, cancelled or failed (nothing changed then).
    bool RestoreBackup(int generation);
    void RestoreButtonPressed(BevelButton* control, int generation);
};
