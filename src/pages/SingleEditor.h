#pragma once
// The shape both single mailing editors share (the template editor, the scheduled-mailing
// editor): at most one window of the class W is open; what it asks of the main window
// comes through its Links, which its page installs; its files wait in its staging folder
// Workspace/<W::kWorkFolder>/Attachments; the body helpers and the HTML mailing editor
// reach it as W::kForm, the latter through the open window's target.
#include "pages/MailingEditorWindow.h"
#include "platform/Paths.h"
#include "widgets/SingleWindow.h"

#include <QString>
#include <utility>

class MailingTarget;

template <class W, class LinksType>
class SingleEditor : public MailingEditorWindow {
public:
    using Links = LinksType;
    static void SetLinks(Links links) { TheLinks() = std::move(links); }

    // The open editor, or a new one (built, not shown).
    static W* instance() {
        return SingleWindow<W>::Get([] { return new W(); });
    }
    // The open editor, or null.
    static W* IfOpen() { return SingleWindow<W>::Slot().data(); }
    // The receiver of the HTML mailing editor's result while an editor is open (null
    // otherwise).
    static MailingTarget* OpenTarget() {
        W* open = IfOpen();
        return open ? open->m_target : nullptr;
    }
    // The staging folder of the attachments.
    static QString StagingFolder() {
        return Paths::Workspace() + u'/' + QLatin1String(W::kWorkFolder) + QStringLiteral("/Attachments");
    }

protected:
    // The window named name.
    SingleEditor(const QString& name, const QSize& designSize, const QString& title)
        : MailingEditorWindow(name, W::kForm, designSize, title, StagingFolder()) {}
    static Links& TheLinks() {
        static Links links;
        return links;
    }
    // The editor is closing: the next request makes a new one.
    void Forget() override {
        if (SingleWindow<W>::IfOpen() == static_cast<W*>(this)) SingleWindow<W>::Forget();
    }
};
