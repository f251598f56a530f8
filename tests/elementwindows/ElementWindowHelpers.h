#pragma once
// What the element window tests share: a real HTML editor on a stand-in form in a
// temporary home, opened per test and closed unasked after it; acting on a window from
// within its modal loop; typing into a field; the layout dialog; a stored element; and
// the page through a project file and back.
#include "htmleditorwindows/EditorTestSupport.h"

#include "elementwindows/ElementWindows.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/ProjectFile.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs act once on the first visible window of class W that it has not acted on, also
// from within that window's modal loop.
template <class W>
void WhenShown(std::function<void(W*)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* window = qobject_cast<W*>(widget);
            if (!window || !window->isVisible() || window->property("acted").toBool()) continue;
            window->setProperty("acted", true);
            timer->stop();
            timer->deleteLater();
            act(window);
            return;
        }
    });
    timer->start(10);
}

// Types text at the caret of a control that has the focus.
inline void TypeInto(QWidget* control, const QString& text) {
    control->setFocus();
    QTest::keyClicks(control, text);
}

// Replaces a field's text by typing.
inline void Retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
    else QTest::keyClicks(field, text);
}

// Closes a window without questions.
inline void ForceClose(QWidget* window) {
    App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
    window->close();
}

// Opens the layout dialog through the window's button, lets adjust change it and saves it.
inline void AdjustLayout(QAbstractButton* layoutButton, std::function<void(WHTMLElementLayout*)> adjust) {
    WhenShown<WHTMLElementLayout>([adjust](WHTMLElementLayout* dialog) {
        adjust(dialog);
        dialog->ui().BBSave->click();
    });
    layoutButton->click();
}

inline QVariantMap ElementOf(const WCreateHTMLMailing* editor, int id) {
    return editor->PageContents.value(PageDocument::ElementKey(id)).toMap();
}

// The page as it was, with one element's key set as a layout dialog stores it (a number as
// the text typed): what stays of an edit whose window was discarded after its layout was saved.
inline QVariantMap WithLayoutKept(QVariantMap page, int id, const QString& key, const QVariant& value) {
    QVariantMap element = page.value(PageDocument::ElementKey(id)).toMap();
    element.insert(key, value);
    page.insert(PageDocument::ElementKey(id), element);
    return page;
}

// The editor and its surroundings, one per test class.
class ElementEditorBench {
public:
    // Once before the tests: the preview scheme, a fresh log, the real element windows.
    bool Install() {
        WCreateHTMLMailing::RegisterPreviewScheme();
        if (!MyLog::Rotate()) return false;
        ElementWindows::Install();
        return true;
    }
    // Before each test: no quit in progress.
    static void Reset() { App().DataExchange.remove(QStringLiteral("ForcedQuit")); }
    // After each test: every editor closed unasked, the stand-in form gone.
    void CloseAll() {
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        for (WCreateHTMLMailing* editor : WCreateHTMLMailing::OpenEditors()) editor->close();
        App().DataExchange.remove(QStringLiteral("ForcedQuit"));
        if (m_form) m_form->deleteLater();
        m_form = nullptr;
        QCoreApplication::processEvents();
    }
    // An editor for the Mailings page's form, its first preview shown.
    WCreateHTMLMailing* Editor() {
        m_form = new FakeForm;
        m_form->show();
        auto* editor = new WCreateHTMLMailing;
        editor->ShowMe1(MailingForm::MailingsPage, new FakeTarget(m_form));
        WaitForPreview(editor);
        return editor;
    }
    // The page written to a project file in the home and read back into loaded.
    bool ThroughProjectFile(const QVariantMap& page, QVariantMap* loaded, QString* error) const {
        const QString path = home.File(QStringLiteral("page.project"));
        ProjectFile::Failure failure;
        const bool done = ProjectFile::Save(path, page, &failure) && ProjectFile::Load(path, loaded, &failure);
        QFile::remove(path);
        if (!done && error) *error = failure.message;
        return done;
    }

    TestHome home;

private:
    FakeForm* m_form = nullptr;
};
