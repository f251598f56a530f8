#pragma once
// The Mailings page as the form that receives a finished HTML mailing: the subject and
// both body fields of the main window's Mailings page, reached through the window's
// controls at every use. Registered as the target of MailingForm::MailingsPage.
#include "htmleditorwindows/MailingTargets.h"

class WMain;

class MailingsPageTarget : public MailingTarget {
    Q_OBJECT
public:
    explicit MailingsPageTarget(WMain* window);
    QWidget* Window() const override;
    QString HtmlBody() const override;
    void SetSubject(const QString& text) override;
    void SetHtmlBody(const QString& text) override;
    void SetTextBody(const QString& text) override;
    void EnableAssistantButton() override;
    // Shows the main window (made when none is open) with its Mailings page.
    void ShowForm() override;

private:
    WMain* Main() const;
};

namespace MailingsHandOver {
// Registers the Mailings page's target (its main window is made when first asked for)
// and lets the message editor panels open the HTML editor.
void Install();
}  // namespace MailingsHandOver
