#pragma once
// Escape closes a window as its close box does: a window that asks before it drops its
// input asks then too, and a control that uses Escape itself (an open pop-up, a field
// with a completion list) keeps it.
class QWidget;

namespace EscapeCloses {
void Install(QWidget* window);
}  // namespace EscapeCloses
