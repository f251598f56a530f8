#pragma once
// The one build of a window from its table: every window (a dialog, an editor, an element
// window, a content tool, a question) calls WindowBuild::Build, which makes and places the
// table's controls on the window's registry (ControlTable::Apply), chains their focus order,
// fills the table's generated struct(s), runs the window's own set-up, and then binds the
// handler slots of the owner (the window, or an object that serves it) to the controls by
// name (EventBinding::Bind). An owner without handler slots binds nothing. A window made of
// several tables and several handler owners (the preferences window and its page
// controllers) gives them all to the one call.
//
// The set-up runs before the binding, so that what it does to the controls (filling a
// pop-up, putting in a default text, choosing a tab) reaches no handler, as a user's edit
// would.
#include "windowing/ControlTable.h"
#include "windowing/EventBinding.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace WindowBuild {
// A window put together from several tables (a tabbed window with a table per page) whose
// handlers several owners hold (the window and a controller per page): the tables are
// applied in the order given, every struct in ui is filled, and the owners are bound in the
// order given, so that their Open handlers run in that order. Returns the problems Bind
// found for all of them.
template <class... Controls>
QStringList Build(const QList<QObject*>& owners, ControlRegistry& registry,
                  const QList<const QList<ControlSpec>*>& tables, const std::function<void()>& setUp,
                  Controls&... ui) {
    for (const QList<ControlSpec>* table : tables) ControlTable::Apply(registry, *table);
    if (QWidget* root = registry.Root()) ControlTable::ApplyFocusOrder(root->window());
    (ui.Resolve(registry), ...);
    if (setUp) setUp();
    QStringList problems;
    for (QObject* owner : owners) problems << EventBinding::Bind(owner, registry);
    return problems;
}

// A window whose table is given (an adapted table, or rows put together from a shared
// fragment): every struct in ui is filled from the registry. Returns the problems Bind found.
template <class... Controls>
QStringList Build(QObject* owner, ControlRegistry& registry, const QList<ControlSpec>& table,
                  const std::function<void()>& setUp, Controls&... ui) {
    return Build(QList<QObject*>{owner}, registry, QList<const QList<ControlSpec>*>{&table}, setUp, ui...);
}

// A window built from the table behind ui's type.
template <class Controls>
QStringList Build(QObject* owner, ControlRegistry& registry, Controls& ui, const std::function<void()>& setUp = {}) {
    return Build(owner, registry, Controls::Table(), setUp, ui);
}
}  // namespace WindowBuild
