#pragma once
// A form with a message editor panel as the receiver of a finished HTML mailing: the
// panel's subject and body fields and its assistant button. The target is a child of
// the form's owner, so the HTML editor's guarded pointer to it empties when the form
// goes and a closed form is never brought back. A page's form names the record it shows
// (shownRecord), so that a page is handed only to the record it was begun for.
#include "htmleditorwindows/MailingTargets.h"
#include "pages/EditorPanel.h"

#include <functional>

class PanelMailingTarget : public MailingTarget {
    Q_OBJECT
public:
    PanelMailingTarget(const EditorPanel::Members& members, QObject* owner,
                       std::function<QString()> shownRecord = {});
    QWidget* Window() const override;
    QString HtmlBody() const override;
    void SetSubject(const QString& text) override;
    void SetHtmlBody(const QString& text) override;
    void SetTextBody(const QString& text) override;
    void EnableAssistantButton() override;
    void ShowForm() override;
    QString ShownRecord() const override { return m_shownRecord ? m_shownRecord() : QString(); }
    // The record from was saved under the key to.
    void Renamed(const QString& from, const QString& to) { Q_EMIT RecordRenamed(from, to); }

private:
    std::function<QString()> m_shownRecord;
    QPointer<TextField> m_subject;
    QPointer<MyTextArea> m_bodyText, m_bodyHtml;
    QPointer<BevelButton> m_assistant;
};
