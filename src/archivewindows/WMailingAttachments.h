#pragma once
// The attachments of an archived mailing: one row per file with its size, the number and
// total size of the files, and a task button that opens the marked (or all) files with
// the operating system's default application or saves them into a chosen folder. A new
// window for every request; it never changes the files it lists.
#include "dialogs/FolderChoice.h"
#include "archivewindows/MailingAttachmentsControls.h"
#include "contentwindows/FormWindow.h"
#include "platform/Localized.h"
#include "widgets/TaskMenus.h"

#include <functional>

class WMailingAttachments : public FormWindow {
    Q_OBJECT
public:
    WMailingAttachments();

    // Lists the files (full paths, in the given order), sets the statistics line,
    // enables the task button when there is a row, and shows the window.
    void ShowMe(const QStringList& files);

    const MailingAttachmentsControls& ui() const { return m_ui; }
    const QStringList& MyAttachments() const { return m_files; }

    // The statistics line of a set of sizes: "2 attachments: 1.50 MB (1,536.00 KB)", below
    // a megabyte in the rows' form ("1 attachment: 45 bytes"). A row's size is
    // TextComposition::SizeText.
    static QString StatisticsLine(int count, qint64 totalBytes);

    // Where the folder dialog comes from (tests answer it): returns the chosen folder,
    // "" when cancelled. Opening goes through WPreviewHTML::OpenExternally.
    using FolderChooser = FolderChoice::Chooser;  // empty: the folder dialog again
    static void SetFolderChooser(FolderChooser chooser);

    ONDR_SAY_MEMBER(WMailingAttachments, SayTitle, "List of Attachments")
    ONDR_SAY_MEMBER(WMailingAttachments, SayLBResults0, "Size")
    ONDR_SAY_MEMBER(WMailingAttachments, SayBBTasksMenu1, "Open marked/all attachments")
    ONDR_SAY_MEMBER(WMailingAttachments, SayBBTasksMenu2, "Save marked/all attachments")
    ONDR_SAY_MEMBER(WMailingAttachments, SayAttachment, "attachment")
    ONDR_SAY_MEMBER(WMailingAttachments, SayAttachments, "attachments")
    ONDR_SAY_MEMBER(WMailingAttachments, SayNotSavedMessage,
                    "These attachments were not saved, because the folder already holds a file of that name or the "
                    "copy failed:")

    // The tasks of the task menu: the chosen attachments opened, or saved into a folder.
    enum class Task { OpenAttachments, SaveAttachments };
    using TaskRow = TaskMenus::Row<Task, void (WMailingAttachments::*)()>;
    static QList<TaskRow> TaskRows();

public Q_SLOTS:
    void BBClose_Action(BevelButton* control);
    void LBAttachments_Open(Listbox* control);
    bool LBAttachments_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    void BBTasks_Open(BevelButton* control);
    void BBTasks_Action(BevelButton* control, QAction* item);

private:
    void OpenAttachments();
    void SaveAttachments();
    // The files of the task's answer: 1 all, 2 the selected rows; empty for cancel.
    QStringList AskWhich(bool save);
    MailingAttachmentsControls m_ui;
    QStringList m_files;
};
