#include "mainwindow/MailingsHandOver.h"

#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/WMain.h"
#include "pages/EditorPanel.h"
#include "pages/MainPage.h"

MailingsPageTarget::MailingsPageTarget(WMain* window) : MailingTarget(window) {
    setObjectName(QStringLiteral("MailingsPageTarget"));
}

WMain* MailingsPageTarget::Main() const { return static_cast<WMain*>(parent()); }
QWidget* MailingsPageTarget::Window() const { return Main(); }
QString MailingsPageTarget::HtmlBody() const { return Main()->ui().Tab2TAMessageBodyHTML->toPlainText(); }
// Setting a field's text runs its change handler, which marks the mailing as changed.
void MailingsPageTarget::SetSubject(const QString& text) { Main()->ui().Tab2TFSubject->setText(text); }
void MailingsPageTarget::SetHtmlBody(const QString& text) { Main()->ui().Tab2TAMessageBodyHTML->setPlainText(text); }
void MailingsPageTarget::SetTextBody(const QString& text) { Main()->ui().Tab2TAMessageBodyText->setPlainText(text); }
void MailingsPageTarget::EnableAssistantButton() { Main()->ui().Tab2BBFormatHTMLMailingAssistant->setEnabled(true); }

void MailingsPageTarget::ShowForm() {
    WMain* window = Main();
    window->show();
    window->raise();
    window->ShowPage(int(MainPage::Mailings));
}

namespace MailingsHandOver {
void Install() {
    MailingTargets::Register(MailingForm::MailingsPage, []() -> MailingTarget* {
        WMain* window = WMain::instance();
        if (auto* target = window->findChild<MailingsPageTarget*>(QString(), Qt::FindDirectChildrenOnly)) return target;
        return new MailingsPageTarget(window);
    });
    // The message editor panels open the HTML editor with their own form as its origin;
    // their button comes back when the editor is gone.
    EditorPanel::SetAssistantOpener([](MailingForm origin, std::function<void()> closed) {
        auto* editor = new WCreateHTMLMailing();
        QObject::connect(editor, &QObject::destroyed, [closed] { closed(); });
        editor->ShowMe1(origin);
    });
}
}  // namespace MailingsHandOver
