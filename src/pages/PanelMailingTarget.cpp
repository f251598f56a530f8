/*
 * Passes a finished HTML mailing into the panel's widgets through guarded pointers, each tested
 * before use, so a call whose widget is missing or already deleted does nothing or returns an
 * empty value.
 */
#include "pages/PanelMailingTarget.h"

PanelMailingTarget::PanelMailingTarget(const EditorPanel::Members& members, QObject* owner,
                                       std::function<QString()> shownRecord)
    : MailingTarget(owner),
      m_shownRecord(std::move(shownRecord)),
      m_subject(members.subject),
      m_bodyText(members.bodyText),
      m_bodyHtml(members.bodyHtml),
      m_assistant(members.assistant) {
    setObjectName(members.prefix + QStringLiteral("MailingTarget"));
}

QWidget* PanelMailingTarget::Window() const { return m_subject ? m_subject->window() : nullptr; }
QString PanelMailingTarget::HtmlBody() const { return m_bodyHtml ? m_bodyHtml->Text() : QString(); }
// Setting a field's text runs its change handler, which marks the form as changed.
void PanelMailingTarget::SetSubject(const QString& text) {
    if (m_subject) m_subject->setText(text);
}
void PanelMailingTarget::SetHtmlBody(const QString& text) {
    if (m_bodyHtml) m_bodyHtml->setPlainText(text);
}
void PanelMailingTarget::SetTextBody(const QString& text) {
    if (m_bodyText) m_bodyText->setPlainText(text);
}
void PanelMailingTarget::EnableAssistantButton() {
    if (m_assistant) m_assistant->setEnabled(true);
}
// The window is found through the subject field, so without that field nothing is shown. Showing
// comes first, since raising a hidden window does not make it visible.
void PanelMailingTarget::ShowForm() {
    if (QWidget* window = Window()) {
        window->show();
        window->raise();
    }
}
