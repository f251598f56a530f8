#pragma once
// Windows are built from tables. Each window area lists its controls as rows of
// ControlSpec (a `.controls` table, from which scripts/generate_controls.py makes the
// rows and a struct of typed pointers); ControlTable::Apply makes the controls a table
// names and gives them their parent, geometry, anchors, texts and properties. The same
// applier builds the main window's pages and any other window: a window owns a
// ControlRegistry (its root widget, design size, named containers and controls), and
// WindowBuild::Build applies its table and binds its handlers in one step.
//
// Coordinates are window coordinates at the window's design size, also for a control
// that lies inside another control; Apply converts them to the parent's coordinates
// against the parent's own design rectangle, so the result does not depend on whether
// the window has been laid out yet.
//
// parent:     "window" (the registry's root), the name of a container the window
//             registered, "Panel:N" (tab N, from 1, of a tab panel, or page N of a page
//             panel: "PPContents:3"), or the name of the control that holds it.
// geometry:   an invalid rectangle for a control that no layout places yet: it is made,
//             put on its parent and kept out of sight.
// anchors:    the locked edges as letters of "LTRB", or "None".
// textKey:    "Owner.Name" of the localized text ("WMain.SayTab2", "SayProject.Subject");
//             a tab panel lists one key per tab separated by '|' and its English
//             defaults separated by '\r'. Empty: no text, or an empty label text.
// properties: '; '-separated words, each what differs from the defaults:
//             disabled, hidden (placed, but shown only when the window shows it),
//             centred, indent N, fit (a button's caption too long for its indent
//             is centred instead), bold, systemsize, size N (pixels), points N (the
//             platform's points), icon NAME, face NAME (a button's whole face,
//             whatever the picture's name),
//             multiline, fill #RRGGBB, right, colour #RRGGBB, opaque, popup, readonly,
//             columns P1,P2,... (percent widths), heading, vgrid, multiselect,
//             optionalselection, resizable, rows N (a list's rows as high as make
//             N whole rows fill it, where its default rows would leave one cut),
//             pages N (a page panel's number of pages, each as large as the panel)
//             On a label: top (the text at the top, not centred vertically; multiline
//             implies it), wrap (long text wraps, still centred vertically),
//             centred (centred across), selectable (the text selectable
//             with the mouse), selectable keyboard (also with the keyboard; the label
//             then takes the focus a click gives it).
//             On a canvas: picture NAME (the artwork scaled to fill the canvas; with
//             centred: at its own size, in the middle). On a line: vertical. On a
//             text field: password (masked, up to 32767 characters, on white),
//             readonly, monospace (Courier). On a text area: readonly, colour
//             #RRGGBB (the text), fill #RRGGBB (the background); its font is
//             Courier. On a check box: checked.
// tabIndex:   position in the keyboard-focus order among the controls of the same
//             parent; -1 when the table gives none.
// group:      the row's group in its table's own enumeration of groups (the generated
//             struct's Group, read with its GroupOf), for a window that places or leaves
//             out rows by group; 0 (Group::None) when the table names none. The applier
//             does not read it.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QWidget;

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
    int group = 0;
};

// The controls and background objects of one window, by name, and the containers
// its tables may name as parents.
class ControlRegistry {
public:
    ControlRegistry(QWidget* root, QSize designSize);

    QWidget* Root() const { return m_root; }
    QSize DesignSize() const { return m_designSize; }

    // Gives the object its name and registers it (a later registration under the same
    // name replaces the earlier one).
    void Register(const QString& name, QObject* object);
    QObject* Lookup(const QString& name) const { return m_objects.value(name); }
    template <class T>
    T* Find(const QString& name) const {
        return qobject_cast<T*>(m_objects.value(name));
    }
    // Every registered name, in registration order.
    const QStringList& Names() const { return m_order; }

    // A widget that rows may name as their parent, with its design rectangle.
    void AddContainer(const QString& name, QWidget* widget, const QRect& designRect);
    QWidget* Container(const QString& name, QRect* designRect = nullptr) const;
    // The design rectangle of the root or of a named container; invalid for others.
    QRect ContainerRect(const QWidget* widget) const;

    // Open handlers run once, in the order they were added, when the window is first
    // shown (EventBinding arranges it) or when RunOpenHandlers is called.
    void AddOpenHandler(std::function<void()> open) { m_opens.append(std::move(open)); }
    void RunOpenHandlers() {
        if (m_opened) return;
        m_opened = true;
        for (const auto& open : std::as_const(m_opens)) open();
    }

private:
    QWidget* m_root;
    QSize m_designSize;
    QHash<QString, QObject*> m_objects;
    QStringList m_order;
    QHash<QString, std::pair<QWidget*, QRect>> m_containers;
    QList<std::function<void()>> m_opens;
    bool m_opened = false;
};

namespace ControlTable {
// Makes the controls of a table that the registry lacks, then places every row, in
// table order (a row may name a control of a later row as its parent). Connects
// nothing: handlers are bound afterwards (EventBinding).
void Apply(ControlRegistry& registry, const QList<ControlSpec>& table);
// A fragment: the rows that several windows share, applied as part of one window's
// table. Its rows whose parent is "window" go onto the named parent instead, their tab
// indices counted from tabBase, so that they follow the window's own controls there
// (numbered below tabBase) in the focus order; rows inside the fragment's own controls
// keep theirs.
void ApplyFragment(ControlRegistry& registry, const QList<ControlSpec>& fragment, const char* parent, int tabBase);
// The fragment's rows as ApplyFragment places them, for a window that builds them as
// part of its one table.
QList<ControlSpec> Fragment(const QList<ControlSpec>& fragment, const char* parent, int tabBase);

// Chains the keyboard-focus order of every control placed by Apply below window, per
// parent, by tab index. Safe to call again after further tables were applied.
void ApplyFocusOrder(QWidget* window);

// The text a row shows, in the current language ('\r' between tab captions; a
// label's doubled ampersand shown as one).
QString TextOf(const ControlSpec& info);

// The design rectangle a control was placed with, in window coordinates (invalid if
// Apply never placed it).
QRect DesignRect(const QWidget* control);

// Hands each row of an applied table to visit with the control made for it, in table
// order (rows that made no widget are skipped): for a window that acts on its rows'
// own words or texts beyond what Apply does.
void ForEachControl(const ControlRegistry& registry, const QList<ControlSpec>& table,
                    const std::function<void(const ControlSpec& row, QWidget* control)>& visit);
}  // namespace ControlTable
