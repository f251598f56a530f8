#pragma once
// Runs a window that is deleted on close (a sheet, see MakeSheetOf) modally and hands
// back its result. QDialog::exec() frees such a window before it returns, so nothing
// of the window may be read after it; here the window lives until read() has taken
// the result from it and is freed then, as its close asked.
#include <QDialog>
#include <QPointer>

// read: takes the result from the window once it has closed. gone: the result when the
// window was destroyed while it ran (its owner went with it). A run of a window that is
// already running (a refused recursive exec()) frees nothing: the outer run does.
template <class Read>
auto RunSheet(QDialog* window, Read read, decltype(read()) gone) -> decltype(read()) {
    const QPointer<QDialog> alive(window);
    const bool freeAfter = window->testAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->exec();
    if (!alive) return gone;
    auto result = read();
    if (freeAfter) delete window;
    return result;
}
