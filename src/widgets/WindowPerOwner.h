#pragma once
// One window of a kind per owner (an editor, an element window): made on the first
// ask, forgotten once it is gone, so each owner meets only its own window.
#include "widgets/ModalWindows.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

template <class W>
class WindowPerOwner {
public:
    // The owner's open window, or the one that make() returns.
    template <class Make>
    W* Get(const QObject* owner, Make make) {
        ForgetClosed();
        QPointer<W>& slot = m_open[owner];
        if (!slot) slot = make();
        return slot.data();
    }
    // The window no longer answers for its owner (a fresh one comes next time).
    void Forget(const W* window) {
        for (auto it = m_open.begin(); it != m_open.end();) it = it.value() == window ? m_open.erase(it) : std::next(it);
    }

private:
    void ForgetClosed() {
        for (auto it = m_open.begin(); it != m_open.end();) it = it.value() ? std::next(it) : m_open.erase(it);
    }
    QHash<const QObject*, QPointer<W>> m_open;
};

// Makes the window a sheet of its owner: modal for that owner alone and kept above it,
// so the owner's other windows stay usable; without an owner it is modal for the
// application (ModalWindows::Within). Either way it is deleted when closed.
inline void MakeSheetOf(QWidget* window, QWidget* owner) {
    ModalWindows::Within(window, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
}
