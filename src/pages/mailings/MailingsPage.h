#pragma once
// The mailings page of the main window: its controls (the table MailingsPage.controls),
// the handlers of their events and its share of DBStatus. Handlers are bound by name
// (windowing/EventBinding.h) and receive the control first.
#include "pages/Page.h"
#include "pages/mailings/MailingsPageControls.h"

class EditorPanel;
class QDateTime;
struct SendRequest;

class MailingsPage : public Page {
    Q_OBJECT
public:
    MailingsPage(const MailingsPageControls& controls, ControlRegistry& registry, Dictionary& dbStatus, QObject* parent);
    // The DBStatus keys this page keeps.
    static QStringList StatusKeys();
    QStringList Setup() override;

    MainPage PageId() const override { return MainPage::Mailings; }
    // The mailing page's branches of ResetTabForm: the choices of list, language and
    // template refilled with none chosen; Complete also empties the composed mailing
    // (subject, bodies, attachments) and clears its unsaved flag. While the mailing
    // holds unsaved work, a plain reset keeps the chosen list, language and template
    // that still exist, and the recipient count.
    void ResetTabForm(RecordPages::FormReset how) override;
    // The pop-up of the changed table is refilled: the chosen list or language stays
    // chosen while it exists, a moved one becomes its new label, and the recipient count
    // follows; the template pop-up, which loads what it is given, shows no choice.
    void FollowLabels(const RecordPages::LabelsChanged& change) override;

    // The form's state as the sign decides it; applies the status line and the four
    // buttons (called by the sign's paint).
    enum class FormState { Empty, Composed, Ready };
    FormState ApplyFormState();
    // Counts the recipients of the chosen list and language (the send's own selection)
    // aside: "Please wait..." stands in the count's place until it arrives, and the
    // mailing is not ready before; does nothing while either has no choice.
    void CountMailingRecipients();
    static QString RecipientCountText(qint64 count);
    // After a program chose the list and language (with the pop-ups' signals blocked, as
    // a form is filled): the count, its flag, the sign and the buttons become what the
    // same choice by hand gives. When either could not be chosen (its label is gone),
    // no count of an earlier choice stays behind.
    void ChoicesMade();
    // Workspace/NewMailing/Attachments.
    static QString StagingFolder();
    EditorPanel* Panel() const { return m_panel; }

public Q_SLOTS:
    void Tab2PMMailingList_Change(PopupMenu* control);
    void Tab2PMMailingLanguage_Change(PopupMenu* control);
    void Tab2PMMailingTemplate_Change(PopupMenu* control);
    void Tab2BBMailingReset_Action(BevelButton* control);
    void Tab2BBMailingSend_Action(BevelButton* control);
    void Tab2BBMailingSaveAsTemplate_Action(BevelButton* control);
    void Tab2CSignForm_Paint(Canvas* control, QPainter& g);
    void Tab2STStatistics_Open(Label* control);
    void Tab2BBTasks_Open(BevelButton* control);
    void Tab2BBTasks_Action(BevelButton* control, QAction* item);

private:
    QWidget* Window() const;
    void ChoiceChanged();
    // The send button's work after its checks; false when nothing started.
    bool SendMailing();
    void AddArchiveListRow(const SendRequest& request, const QDateTime& when);

    const MailingsPageControls& ui;
    EditorPanel* m_panel = nullptr;
};
