#pragma once
// The window that the window system keeps a window above, as the window reports it: its
// transient parent, when it is of a type that the window system keeps above its
// transient parent (a dialog, a sheet; a window of the plain type is kept above nothing).
#include <QApplication>
#include <QWidget>
#include <QWindow>

inline QWidget* KeptAbove(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || (handle->type() != Qt::Dialog && handle->type() != Qt::Sheet)) return nullptr;
    const QWindow* owner = handle->transientParent();
    if (!owner) return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == owner) return widget;
    return nullptr;
}
