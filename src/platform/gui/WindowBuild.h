#pragma once
// The one build of a window from its table: every window (a dialog, an editor, an element
// window, a content tool, a question) calls WindowBuild::Build, which makes and places the
// table's controls on the window's registry (ControlTable::Apply), chains their focus order,
// fills the table's generated struct(s), runs the window's own set-up, and then binds the
// handler slots of the owner (the window, or an object that serves it) to the controls by
// name (EventBinding::Bind). An owner without handler slots binds nothing.
//
// The set-up runs before the binding, so that what it does to the controls (filling a
// pop-up, putting in a default text, choosing a tab) reaches no handler, as a user's edit
// would.
#include "platform/gui/ControlTable.h"
#include "platform/gui/EventBinding.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace WindowBuild {
// A window whose table is given (an adapted table, or rows put together from a shared
// fragment): every struct in ui is filled from the registry. Returns the problems Bind found.
template <class... Controls>
QStringList Build(QObject* owner, ControlRegistry& registry, const QList<ControlSpec>& table,
                  const std::function<void()>& setUp, Controls&... ui) {
    ControlTable::Apply(registry, table);
    if (QWidget* root = registry.Root()) ControlTable::ApplyFocusOrder(root->window());
    (ui.Resolve(registry), ...);
    if (setUp) setUp();
    return EventBinding::Bind(owner, registry);
}

// A window built from the table behind ui's type.
template <class Controls>
QStringList Build(QObject* owner, ControlRegistry& registry, Controls& ui, const std::function<void()>& setUp = {}) {
    return Build(owner, registry, Controls::Table(), setUp, ui);
}
}  // namespace WindowBuild
