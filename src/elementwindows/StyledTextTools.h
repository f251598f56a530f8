#pragma once
// The styled text area of the headline and content windows and its tools: loading and
// saving its text as RTF (through the program's codec), the style buttons (bold,
// italic, underline, normal), the colour and colour-reset buttons, the tab button, the
// font and size menus that follow the selection and restyle only on a user's choice,
// the Ctrl (Cmd) + B/I/U shortcuts, and the contextual menu of placeholders, the
// conditional statement assistant and the list-removal text module (a window may put
// entries of its own in its place), and the hover hints of the tools and the area.
//
// The window hands the tools its controls (Of takes them from its generated struct:
// TAElementContents, BBToggleBold, BBToggleItalic, BBToggleUnderline, BBToggleNormal,
// BBTextColour, BBTextColourReset, BBInsertTextTab, PMFont, PMFontSize). Modified runs
// after every change of the text or its styles by the user (typing, the tools, the
// menu's insertions, paste and cut), never while the window fills the area.
#include "codecs/RtfCodec.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <functional>

class BevelButton;
class Label;
class PopupMenu;
class QAction;
class QMenu;
class QTextCharFormat;
class QTextEdit;
class QWidget;

namespace StyledTextDocument {
// The runs of an area's text (blocks joined by "\n").
StyledText Runs(const QTextEdit* area);
// Replaces the area's text by the runs.
void Load(QTextEdit* area, const StyledText& text);
}  // namespace StyledTextDocument

class StyledTextTools : public QObject {
    Q_OBJECT
public:
    // The area and the tools of one window.
    struct Controls {
        QTextEdit* area;
        PopupMenu* font;
        PopupMenu* size;
        BevelButton* bold;
        BevelButton* italic;
        BevelButton* underline;
        BevelButton* normal;
        BevelButton* colour;
        BevelButton* colourReset;
        BevelButton* tab;
    };
    // The controls of a window's generated struct.
    template <class Ui>
    static Controls Of(const Ui& ui) {
        return {ui.TAElementContents, ui.PMFont,           ui.PMFontSize,        ui.BBToggleBold,
                ui.BBToggleItalic,    ui.BBToggleUnderline, ui.BBToggleNormal,    ui.BBTextColour,
                ui.BBTextColourReset, ui.BBInsertTextTab};
    }

    // parent: the surface that holds the controls (and owns the tools).
    StyledTextTools(QWidget* parent, const Controls& controls, std::function<void()> modified);

    QTextEdit* Area() const { return m_area; }
    // Loads an RTF text (an empty one empties the area in the given base style).
    void LoadRtf(const QString& rtf);
    QString Rtf() const;
    QString PlainText() const;
    // The style new text of an empty area takes.
    void SetBaseStyle(const QString& family, double points, const QColor& colour);

    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void Normal();
    // Opens the picker on black; a confirmed colour restyles the selection.
    void ChooseColour();
    void ResetColour();
    void InsertTab();
    // A user's choice in the font or size menu restyles the selection.
    void ApplyFont(const QString& family);
    void ApplySize(const QString& size);
    // The font and size menus show the selection's font and size (a font or size the
    // menu lacks is added), without restyling anything.
    void FollowSelection();

    // The contextual menu's entries: data placeholders, "-", command placeholders
    // (without the confirmation and error tokens), "-", the assistant, "-", the module.
    static QStringList MenuEntries();
    // What choosing an entry inserts; for the assistant the window's answer (empty:
    // nothing is inserted and the selection stays).
    void ChooseEntry(const QString& entry);
    // The list-removal text module (one line of HTML).
    static QString RemovalModule();

    // The contextual menu shows entries() and hands a choice to choose(), for a window
    // that adds entries of its own; until then MenuEntries() and ChooseEntry().
    void SetMenu(std::function<QStringList()> entries, std::function<void(const QString&)> choose);
    // Shows the hints of the tools and the area in status while the pointer rests on
    // them, as texts of owner (the window's class, so each window has its translation).
    void ShowHints(Label* status, const char* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MergeFormat(const QTextCharFormat& format);
    void Replace(const QString& text);
    void Changed();

    Controls m_controls;
    QTextEdit* m_area;
    PopupMenu* m_font;
    PopupMenu* m_size;
    std::function<void()> m_modified;
    std::function<QStringList()> m_menuEntries;
    std::function<void(const QString&)> m_menuChoice;
    bool m_quiet = false;  // the program changes the menus or the area
};
