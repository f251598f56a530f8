#pragma once
// Helpers of the HTML editor's window tests: an answerer for the generic notes and
// questions, a form that receives a mailing, and element windows that add elements.
#include "dialogs/WGenericDialogues.h"
#include "htmleditor/PageDocument.h"
#include "htmleditorwindows/MailingTargets.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

// Answers every generic note and question that shows, in order, with the next answer
// (a button number); keeps the headlines it saw. A question without an answer left is
// answered with its last button.
class Answerer : public QObject {
public:
    explicit Answerer(QStringList answers = {}) : m_answers(std::move(answers)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(10);
    }
    QStringList headlines;
    QList<QWidget*> owners;  // the window each was shown within
    // Runs when a note or question shows, before it is answered.
    std::function<void(DialogueWindow*)> onShown;
    int Left() const { return int(m_answers.size()); }

private:
    void Poll() {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* dialogue = qobject_cast<DialogueWindow*>(widget);
            if (!dialogue || !dialogue->isVisible() || dialogue->IsClosed() || m_seen.contains(dialogue)) continue;
            m_seen.append(dialogue);
            headlines << dialogue->skeleton().LHeadline->text();
            owners << dialogue->parentWidget();
            if (onShown) onShown(dialogue);
            QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
            if (answer == u"close") {  // the window manager's close box: no answer at all
                QTimer::singleShot(0, dialogue, [dialogue] { dialogue->close(); });
                return;
            }
            BevelButton* button = nullptr;
            if (auto* one = qobject_cast<WGenericOneButtonDialogue*>(dialogue)) button = one->ui().BBAction;
            else if (auto* two = qobject_cast<WGenericTwoButtonDialogue*>(dialogue))
                button = answer == "1" ? two->ui().BBAction1 : two->ui().BBAction2;
            else if (auto* three = qobject_cast<WGenericThreeButtonDialogue*>(dialogue))
                button = answer == "1" ? three->ui().BBAction1 : answer == "2" ? three->ui().BBAction2 : three->ui().BBAction3;
            if (button) QTimer::singleShot(0, button, [button] { button->click(); });
            return;
        }
    }
    QStringList m_answers;
    QList<QPointer<DialogueWindow>> m_seen;
    QTimer m_timer;
};

// A form with a subject and two bodies, as the Mailings page or a template editor has.
class FakeForm : public QWidget {
public:
    QLineEdit subject{this};
    QPlainTextEdit html{this};
    QPlainTextEdit text{this};
    bool buttonEnabled = false;
    int changes = 0;
    FakeForm() {
        resize(400, 300);
        for (auto* field : {&html, &text}) connect(field, &QPlainTextEdit::textChanged, this, [this] { ++changes; });
        connect(&subject, &QLineEdit::textChanged, this, [this] { ++changes; });
    }
};

class FakeTarget : public MailingTarget {
public:
    explicit FakeTarget(FakeForm* form) : MailingTarget(form), m_form(form) {}
    QWidget* Window() const override { return m_form; }
    QString HtmlBody() const override { return m_form->html.toPlainText(); }
    void SetSubject(const QString& t) override { m_form->subject.setText(t); }
    void SetHtmlBody(const QString& t) override { m_form->html.setPlainText(t); }
    void SetTextBody(const QString& t) override { m_form->text.setPlainText(t); }
    void EnableAssistantButton() override { m_form->buttonEnabled = true; }

private:
    FakeForm* m_form;
};

// Element windows that store a new element at once (its "Text" the kind's name) and,
// for an edit, mark the element edited; they answer "regenerate".
inline void InstallElementWindows() {
    WCreateHTMLMailing::SetElementWindowOpener([](WCreateHTMLMailing* editor, int type, int id) {
        if (id == 0) {
            QVariantMap element = PageDocument::NewElement(type, 0);
            if (type == PageDocument::Source) element.insert("Text", QStringLiteral("<p>Source element</p>"));
            PageDocument::AppendElement(editor->PageContents, element);
        } else {
            const QString key = PageDocument::ElementKey(id);
            QVariantMap element = editor->PageContents.value(key).toMap();
            element.insert("InternalName", element.value("InternalName").toString() + QStringLiteral(" (edited)"));
            editor->PageContents.insert(key, element);
        }
        return true;
    });
}

// Waits until the editor's newest generation has been shown.
inline bool WaitForPreview(WCreateHTMLMailing* editor, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (editor->Generating() && clock.elapsed() < TestBudget(timeoutMs)) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !editor->Generating();
}
