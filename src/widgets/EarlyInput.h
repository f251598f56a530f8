#pragma once
// A question, note or choice window takes no click and no key press that began before it
// appeared, nor one that comes within the desktop's double-click interval after it
// (QStyleHints::mouseDoubleClickInterval): the questions of a chain open at the same place,
// with the next one's first button under the pointer, and the second click of a double
// click on one answer would otherwise answer the next question unseen.
//
// The judge is the clock of the input itself, the time stamp that the window system gives
// every press, release and key: the window appears at the stamp of the last of them that
// the program had received when the window was shown. A press (or the double click that
// the window system makes of it) or a key press stamped less than the interval later is
// refused; so is a release, and a key's repeat or release, whose press the window did not
// take. Input without a stamp is made by the program itself (a test's key, a synthesized
// event) and is taken. A refused event reaches none of the window's controls; everything
// else the window does - Escape, Return, its close box, a waiting answer - stays as it
// was, only later.
//
// Nor does the rest of a double click whose first click answered such a window reach the
// window that lies under it once it has gone (a row of a list, a button of the main
// window): a press within the interval after that click, where it was given, and its
// release go nowhere.
class QWidget;

namespace EarlyInput {
// Guards window (a top-level window) from now on, at every showing.
void Install(QWidget* window);
}  // namespace EarlyInput
