#pragma once
// The frame of the windows in which the user writes a new mailing-like record on the
// message editor panel (the template editor, the scheduled-mailing editor): the form
// from the window's own control table and the rows both editors share
// (MailingEditor.controls), the unsaved flag the panel writes, the sign that follows the
// form's completeness, the status line, and the close guard that empties the staging
// folder. The handlers of the sign and of Cancel are this class's; a subclass adds its
// own (all are bound by name on the subclass) and supplies FormComplete and Forget.
#include "pages/EditorPanel.h"
#include "pages/MailingEditorControls.h"
#include "windowing/ControlTable.h"
#include "settings/AppState.h"
#include "widgets/Controls.h"
#include "widgets/MyTextArea.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AsideCommit;
class Database;

class MailingTarget;

class MailingEditorWindow : public QWidget {
    Q_OBJECT
public:
    // The record is stored (the close then asks nothing).
    bool FlagRecordSaved = false;
    // The form holds input that is not stored.
    bool FlagUnsavedModifications() const;

    // The controls both editors hold; the subclass's own are in its ui().
    const MailingEditorControls& form() const { return m_shared; }
    EditorPanel* Panel() const { return m_panel; }

    // Whether the form holds everything a save needs.
    virtual bool FormComplete() const = 0;
    // The colour the form sign shows.
    QColor SignColour() const;

public Q_SLOTS:
    // Draws the sign in the colour of the form's state.
    void CSignForm_Paint(Canvas* control, QPainter& g);
    // Closes the window (asking first when it holds unsaved input).
    void BBCancel_Action(BevelButton* control);

protected:
    // The frame of the window named name, the editor of form; the staging folder made and
    // the form unchanged. The subclass builds its form with WindowBuild::Build on
    // EditorTable, fills m_shared and its own struct, makes the panel in the set-up, and
    // then calls Opened.
    MailingEditorWindow(const QString& name, MailingForm form, const QSize& designSize, const QString& title,
                        const QString& stagingFolder);
    // The window's own control table (its group box GB1 first) and the rows both editors
    // share, which follow the window's own controls in the focus order. The first
    // ownRowsFirst rows of the window's table are made before the shared rows, the others
    // after them: the order of making decides where the focus starts when the window opens.
    static QList<ControlSpec> EditorTable(const QList<ControlSpec>& ownControls, int ownRowsFirst);
    // The panel's members for the window's common controls and its subject field; the
    // subclass adds its texts.
    EditorPanel::Members PanelMembers(TextField* subject);
    // Makes the panel and the HTML editor's target on these members, shows the first body
    // tab and binds the panel's handlers (before the window's own are bound).
    void MakePanel(const EditorPanel::Members& members);
    // Runs the open handlers and registers the form with the HTML body helpers. Called
    // once the window is built.
    void Opened();

    // Every edit: the form counts as changed, and the buttons and sign follow at once.
    void Changed();
    // Save and tasks enabled exactly while the form is complete; the status line emptied.
    void FollowSign();
    void ShowStatus(const QString& text, const QColor& colour);
    // Save pressed: the button off and the progress text shown before the work starts.
    void ShowSaving();
    // Shows a refusal of the save in red and enables Save again.
    void Refused(const QString& text);
    // Stores the record: its writes (true when done, else error says why) begun on db and
    // handed to their commit's worker (AsideCommit) in this step, the window answering
    // meanwhile. Once the commit is on the disk, stored runs (the pages take the record in),
    // the record counts as saved and the window closes; a commit that failed is logged under
    // operation and refused, the input kept. False when the writes failed at once (logged and
    // refused). A window closed meanwhile closes once the end is told (at the quit it goes at
    // once, the commit going on by itself), and keeps what was written.
    bool StoreAside(Database& db, const QString& operation, const std::function<bool(QString* error)>& writes,
                    std::function<void()> stored);
    // A failed store: logged under operation with error, and refused.
    void StoreFailed(const QString& operation, const QString& error);
    // The list rows and the staged files go.
    void CleanUp();
    // The editor is closing: the next request makes a new one.
    virtual void Forget() = 0;

    void closeEvent(QCloseEvent* event) override;

    QWidget* m_frame;
    ControlRegistry m_controls;
    MailingEditorControls m_shared;
    Dictionary m_state;  // the unsaved flag, kept where the panel writes it
    EditorPanel* m_panel = nullptr;
    MailingTarget* m_target = nullptr;

private:
    MailingForm m_form;
    QPointer<AsideCommit> m_commit;  // the store's commit while it waits for the disk
    bool m_closeWhenTold = false;    // a close waits for the commit's end
    QString m_stagingFolder;
};
