#pragma once
// The keyboard order of a window as the Tab key walks it: the names of the controls that
// take the focus by Tab, from where the window's focus starts when it opens.
#include <QStringList>
#include <QWidget>

inline QStringList TabCycle(QWidget* window) {
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window)) names << w->objectName();
    return names;
}
