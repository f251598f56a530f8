#pragma once
// The element layout dialog: one implementation for every element kind's layout
// dialog, in three variants. Text (headline, hyperlink: 18 keys) has the dimensions,
// spaces, alignment, background, frame and fully-justified-text groups; block
// (picture, gallery, form: 17 keys) lacks the text group; full (content) adds the
// column layout. A dialog is a sheet of its element window, fills its form from that
// window's copy of the element and, on Proceed, writes its variant's keys into that
// copy (numbers as the fields' texts, flags as Booleans, colours "r,g,b"), never a key
// of a group it lacks. The page document is written only when the element window saves.
//
// Each dialog class shows the texts of its own owner, its class name
// ("WHTMLElementContentOptions.SayLFrame"): the table's rows carry the headline dialog's
// keys, and every dialog takes the text of each name from the layout text set.
#include "contentwindows/FormWindow.h"
#include "elementwindows/ElementKit.h"
#include "elementwindows/LayoutDialogControls.h"
#include "elementwindows/NumberFields.h"

#include <QVariantMap>
#include <memory>

class WHTMLElementLayout : public FormWindow {
    Q_OBJECT
public:
    enum class Variant { Full, Text, Block };
    // The number fields; the three column fields are the full variant's alone.
    enum class FieldId {
        ElementWidth,
        ElementHeight,
        InnerSpaceTopBottom,
        InnerSpaceLeftRight,
        OuterSpaceTopBottom,
        FrameThickness,
        FrameRadiusTopLeft,
        FrameRadiusTopRight,
        FrameRadiusBottomLeft,
        FrameRadiusBottomRight,
        ColumnCount,
        ColumnGap,
        ColumnRuleWidth,
        Count
    };

    // A dialog class: its object name (the class name, the owner of its texts), variant
    // and the size of its window.
    struct Kind {
        QString className;
        Variant variant;
        QSize size;
        // A text variant whose rows stand at the content dialog's places (one pixel lower
        // than the headline dialog's from the spaces group down): the hyperlink dialog.
        bool contentPlaces = false;
    };

    // The headline's dialog (WHTMLElementHeadlineOptions, the text variant) over the
    // element window. The content window opens the full variant under its own owner.
    static WHTMLElementLayout* ForHeadline(QWidget* elementWindow);
    // The dialog of the kind over the element window (a new one when none is open).
    static WHTMLElementLayout* Open(QWidget* elementWindow, const Kind& kind);

    // The keys a variant reads and writes, in the order they are written.
    static QStringList Keys(Variant variant);

    // Fills the form from the element, shows the dialog modally within its element
    // window and, when the user proceeds, writes the variant's keys into the element.
    // True when it wrote them.
    bool ShowMe(QVariantMap& element);

    Variant DialogVariant() const { return m_kind.variant; }
    bool FlagUnsavedModifications = false;
    bool FlagRecordSaved = false;
    const LayoutDialogControls& ui() const { return m_ui; }
    // The field, nullptr for a column field outside the full variant.
    NumberField* Field(FieldId id) const { return m_fields[id]; }
    QColor ElementBackgroundColour() const { return m_background.Colour(); }
    QColor ElementFrameColour() const { return m_frame.Colour(); }

public Q_SLOTS:
    void BBSave_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WHTMLElementLayout(QWidget* elementWindow, Kind kind);
    // The dialog's text of the name ("SayLFrame").
    QString Text(const char* name) const;
    void Fill(const QVariantMap& element);
    void Write(QVariantMap& element) const;
    void Changed();
    // The frame and transparency switches: the enabled states and grey labels they call for.
    void ApplyFrameSwitch();
    void ApplyTransparency();
    void ApplyRuleSwitch();

    Kind m_kind;
    LayoutDialogControls m_ui;
    NumberFields<FieldId> m_fields;
    ElementKit::ColourButton m_background;
    ElementKit::ColourButton m_frame;
    ElementKit::ColourButton m_rule;  // the column rule's (full variant)
    QVariantMap* m_target = nullptr;  // the copy Proceed writes into while the dialog is shown
    bool m_filling = false;
};
