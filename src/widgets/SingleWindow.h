#pragma once
// The one open window of a kind, reached through its class's static instance():
//
//   WAboutMe* WAboutMe::instance() { return SingleWindow<WAboutMe>::Get([] { return new WAboutMe(); }); }
//   W* W::instance() { return SingleWindow<W>::Get(&DialogueWindow::IsSpent, [] { return new W(); }); }
//
// Get gives the window of the kind that is open, or makes a new one when there is none
// or the open one is spent: a window that says it is on its way out (closed, answered)
// or that is taken by a question it is asking. So a question asked while another of the
// same kind waits for its answer gets a window of its own, and neither is shown twice.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

template <class W>
class SingleWindow {
public:
    // The open window, or a new one from make() once spent(window) says the open one
    // serves no more.
    template <class Spent, class Make>
    static W* Get(Spent spent, Make make) {
        QPointer<W>& open = Slot();
        if (!open || std::invoke(spent, std::as_const(*open))) {
            open = make();
            open->setProperty(kMadeProperty, ++Made());
        }
        return open.data();
    }
    // The open window, or a new one from make() when none is open.
    template <class Make>
        requires std::is_invocable_v<Make>
    static W* Get(Make make) {
        return Get([](const W&) { return false; }, make);
    }

    // The window Get would give, without making one; nullptr when none has been made or
    // the last one is gone.
    static W* IfOpen() { return Slot().data(); }
    // The next Get makes a new window.
    static void Forget() { Slot() = nullptr; }

    // The newest window of exactly this kind on screen (a question that waits for its
    // answer included), or nullptr.
    static W* Shown() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        W* shown = nullptr;
        for (QWidget* window : windows) {
            auto* candidate = qobject_cast<W*>(window);
            if (!candidate || candidate->metaObject() != &W::staticMetaObject || !candidate->isVisible()) continue;
            // The one made last: a later question stands over an earlier one.
            if (!shown || candidate->property(kMadeProperty).toULongLong() > shown->property(kMadeProperty).toULongLong())
                shown = candidate;
        }
        return shown;
    }

    // The kind's one place, for a window that lets go of it itself when it closes.
    static QPointer<W>& Slot() {
        static QPointer<W> open;
        return open;
    }

private:
    static constexpr const char* kMadeProperty = "ondreloSingleWindowMade";
    // How many windows of the kind were made: one count per class, whichever caller made
    // them, so that Shown() orders windows made through different callers rightly.
    static qulonglong& Made() {
        static qulonglong made = 0;
        return made;
    }
};
