#pragma once
// A table-driven form: each page lists its controls as rows of ControlSpec, and
// LayoutTable::Apply gives the window's existing controls (or new ones, for a name
// the roster lacks) their parent, geometry, anchors, texts and properties.
//
// Coordinates are window coordinates at the design size 950 x 600, also for a control
// that lies inside another control; Apply converts them to the parent's coordinates
// against the parent's own design rectangle, so the result does not depend on whether
// the frame has been laid out yet.
//
// parent:     "page N" (page N of PPContents), "Panel:N" (tab N, from 1, of a tab
//             panel), "window", or the name of the control that holds it.
// anchors:    the locked edges as letters of "LTRB", or "None".
// textKey:    "Owner.Name" of the localized text ("WMain.SayTab2", "SayProject.Subject");
//             a tab panel lists one key per tab separated by '|' and its English
//             defaults separated by '\r'. Empty: no text, or an empty label text.
// properties: '; '-separated words, each what differs from the defaults:
//             disabled, centred, indent N, bold, systemsize, size N, icon NAME,
//             multiline, fill #RRGGBB, right, colour #RRGGBB, opaque, popup, readonly,
//             columns P1,P2,... (percent widths), heading, vgrid, multiselect,
//             optionalselection, resizable
// tabIndex:   position in the keyboard-focus order among the controls of the same
//             parent; -1 when the table gives none.
#include <QList>
#include <QRect>
#include <QString>

class QWidget;
class WMain;

struct ControlSpec {
    const char* name;
    const char* kind;
    const char* parent;
    QRect geometry;
    const char* anchors;
    const char* textKey;
    const char* text;
    const char* properties;
    int tabIndex;
};

namespace LayoutTable {
// The design rectangle (window coordinates) of every page of PPContents.
QRect PageDesignRect();

// Applies a table to the window's controls, in table order (a parent row comes before
// its children). A control the window does not have yet is made by its kind and
// registered with WMain::Register. Connects nothing: hooks are made afterwards.
void Apply(WMain* window, const QList<ControlSpec>& table);

// Chains the keyboard-focus order of every control placed by Apply, per parent, by
// tab index. Safe to call again after further tables were applied.
void ApplyFocusOrder(WMain* window);

// The text a row shows, in the current language ('\r' between tab captions; a
// label's doubled ampersand shown as one).
QString TextOf(const ControlSpec& info);

// The design rectangle a control was placed with, in window coordinates (invalid if
// Apply never placed it).
QRect DesignRect(const QWidget* control);

// Keeps the page controls that no table has placed yet out of sight, so that a page
// never shows a control at a place nobody chose. Run after every table was applied.
void HideUnplacedControls(WMain* window);
}  // namespace LayoutTable
