/*
 * Builds the layout dialog from one shared table of controls and carries values between an
 * element's map and those controls. Open keeps one dialog for each element window, and the
 * constructor filters and shifts the table's rows by variant before it builds and connects them.
 * ShowMe fills the form and runs the sheet over a local copy of the element; Save writes the form
 * into that copy through m_target, and the caller's element changes only when the save flag is
 * set. Edits pass through Changed, whose flag closeEvent reads before it lets the window go. A new
 * setting therefore needs its place in Keys, Fill and Write alike.
 */
#include "elementwindows/WHTMLElementLayout.h"
#include "windowing/WindowBuild.h"

#include "elementwindows/LayoutTexts.h"
#include "elementwindows/NumberField.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "widgets/SheetRun.h"
#include "widgets/WindowPlacement.h"

#include "widgets/WindowPerOwner.h"
#include "widgets/ApplicationQuit.h"

#include <QCloseEvent>
#include <QHash>
#include <QPointer>
#include <QSignalBlocker>

namespace {
using PageGeneration::BooleanOf;
using PageGeneration::TextOf;

using Ui = LayoutDialogControls;

// The number fields: the field and its buttons, element key, rule, the text it opens with.
using Row = NumberFieldRow<Ui, WHTMLElementLayout::FieldId>;
using Id = WHTMLElementLayout::FieldId;
// There is no row for ElementOuterSpaceLeftRight: that key holds the alignment word, which Fill
// and Write handle through a menu.
const Row kFields[] = {
    {Id::ElementWidth, &Ui::TFElementWidth, &Ui::BBElementWidthPlus, &Ui::BBElementWidthMinus,
     PageKey::ElementWidth, &FixedRule<&NumberRules::Width>, "95"},
    {Id::ElementHeight, &Ui::TFElementHeight, &Ui::BBElementHeightPlus, &Ui::BBElementHeightMinus,
     PageKey::ElementHeight, &NumberRules::Height, "Auto"},
    {Id::InnerSpaceTopBottom, &Ui::TFInnerSpaceTopBottom, &Ui::BBInnerSpaceTopBottomPlus, &Ui::BBInnerSpaceTopBottomMinus,
     PageKey::ElementInnerSpaceTopBottom, &FixedRule<&NumberRules::Space>, "1"},
    {Id::InnerSpaceLeftRight, &Ui::TFInnerSpaceLeftRight, &Ui::BBInnerSpaceLeftRightPlus, &Ui::BBInnerSpaceLeftRightMinus,
     PageKey::ElementInnerSpaceLeftRight, &FixedRule<&NumberRules::Space>, "1"},
    {Id::OuterSpaceTopBottom, &Ui::TFOuterSpaceTopBottom, &Ui::BBOuterSpaceTopBottomPlus, &Ui::BBOuterSpaceTopBottomMinus,
     PageKey::ElementOuterSpaceTopBottom, &FixedRule<&NumberRules::Space>, "1"},
    {Id::FrameThickness, &Ui::TFFrameThickness, &Ui::BBFrameThicknessPlus, &Ui::BBFrameThicknessMinus,
     PageKey::ElementFrameThickness, &FixedRule<&NumberRules::Thickness>, "1"},
    {Id::FrameRadiusTopLeft, &Ui::TFFrameRadiusTopLeft, &Ui::BBFrameRadiusTopLeftPlus, &Ui::BBFrameRadiusTopLeftMinus,
     PageKey::ElementFrameRadiusTopLeft, &FixedRule<&NumberRules::Radius>, "0"},
    {Id::FrameRadiusTopRight, &Ui::TFFrameRadiusTopRight, &Ui::BBFrameRadiusTopRightPlus, &Ui::BBFrameRadiusTopRightMinus,
     PageKey::ElementFrameRadiusTopRight, &FixedRule<&NumberRules::Radius>, "0"},
    {Id::FrameRadiusBottomLeft, &Ui::TFFrameRadiusBottomLeft, &Ui::BBFrameRadiusBottomLeftPlus, &Ui::BBFrameRadiusBottomLeftMinus,
     PageKey::ElementFrameRadiusBottomLeft, &FixedRule<&NumberRules::Radius>, "0"},
    {Id::FrameRadiusBottomRight, &Ui::TFFrameRadiusBottomRight, &Ui::BBFrameRadiusBottomRightPlus, &Ui::BBFrameRadiusBottomRightMinus,
     PageKey::ElementFrameRadiusBottomRight, &FixedRule<&NumberRules::Radius>, "0"},
};
// The column fields of the full variant.
const Row kColumnFields[] = {
    {Id::ColumnCount, &Ui::TFColumnLayoutNumber, &Ui::BBColumnLayoutNumberPlus, &Ui::BBColumnLayoutNumberMinus,
     PageKey::ElementTextColumnLayout, &FixedRule<&NumberRules::Columns>, "1"},
    {Id::ColumnGap, &Ui::TFColumnLayoutGap, &Ui::BBColumnLayoutGapPlus, &Ui::BBColumnLayoutGapMinus,
     PageKey::ElementTextColumnGap, &FixedRule<&NumberRules::ColumnGap>, "10"},
    {Id::ColumnRuleWidth, &Ui::TFColumnLayoutRuleWidth, &Ui::BBColumnLayoutRuleWidthPlus, &Ui::BBColumnLayoutRuleWidthMinus,
     PageKey::ElementTextColumnRuleWidth, &FixedRule<&NumberRules::RuleWidth>, "1"},
};

// Where the groups of the table's rows stand in the variants: whether the block and the
// text variant hold them (the full variant holds every group), and whether they stand one
// pixel lower in the full and block variants (and at the content dialog's places) than in
// the table. The buttons stand at the foot of each dialog.
using Group = Ui::Group;
struct GroupPlace {
    Group group;
    bool inBlock, inText, lower;
};
// As an example, a TextHeading row is dropped from the block variant, stays in place in the
// headline dialog and moves down one pixel in the full one. Columns is in neither smaller variant,
// so it reaches the full one alone.
constexpr GroupPlace kGroupPlaces[] = {
    {Group::Dimensions, true, true, false}, {Group::Spaces, true, true, true},
    {Group::Alignment, true, true, false},  {Group::Background, true, true, true},
    {Group::Frame, true, true, true},       {Group::TextHeading, false, true, true},
    {Group::Text, false, true, false},      {Group::Columns, false, false, false},
    {Group::Buttons, true, true, false},
};

const GroupPlace& PlaceOf(const ControlSpec& row) {
    // A row whose group has no entry in the table is kept in all variants and never lowered, so a
    // group missing there shows up everywhere instead of vanishing.
    static constexpr GroupPlace kUngrouped{Group::None, true, true, false};
    for (const GroupPlace& place : kGroupPlaces)
        if (place.group == Ui::GroupOf(row)) return place;
    return kUngrouped;
}

QHash<const QObject*, QPointer<WHTMLElementLayout>>& OpenDialogs() {
    // The element window's address serves as key only. A QPointer turns null when its dialog is
    // destroyed, so the map neither owns dialogs nor keeps dangling pointers to them.
    static QHash<const QObject*, QPointer<WHTMLElementLayout>> open;
    return open;
}
}  // namespace

// The list starts with the 17 keys shared by all variants; Text adds one for 18, and Full five
// more for 23. It has to agree with what Write inserts.
QStringList WHTMLElementLayout::Keys(Variant variant) {
    QStringList keys = {PageKey::ElementWidth,
                        PageKey::ElementHeight,
                        PageKey::ElementInnerSpaceTopBottom,
                        PageKey::ElementInnerSpaceLeftRight,
                        PageKey::ElementOuterSpaceTopBottom,
                        PageKey::ElementOuterSpaceLeftRight,
                        PageKey::ElementBackgroundColour,
                        PageKey::ElementBackgroundTransparentFlag,
                        PageKey::ElementBackgroundImageURL,
                        PageKey::ElementBackgroundImagePosition,
                        PageKey::ElementFrame,
                        PageKey::ElementFrameThickness,
                        PageKey::ElementFrameColour,
                        PageKey::ElementFrameRadiusTopLeft,
                        PageKey::ElementFrameRadiusTopRight,
                        PageKey::ElementFrameRadiusBottomLeft,
                        PageKey::ElementFrameRadiusBottomRight};
    if (variant != Variant::Block) keys << PageKey::ElementTextFullyJustified;
    if (variant == Variant::Full)
        keys << PageKey::ElementTextColumnLayout << PageKey::ElementTextColumnGap
             << PageKey::ElementTextColumnRule << PageKey::ElementTextColumnRuleWidth
             << PageKey::ElementTextColumnRuleColour;
    return keys;
}

WHTMLElementLayout* WHTMLElementLayout::ForHeadline(QWidget* elementWindow) {
    return Open(elementWindow, {QStringLiteral("WHTMLElementHeadlineOptions"), Variant::Text, QSize(450, 609)});
}

WHTMLElementLayout* WHTMLElementLayout::Open(QWidget* elementWindow, const Kind& kind) {
    auto& open = OpenDialogs();
    // Entries of destroyed dialogs go first. The sweep must come before the reference below is
    // taken, because erasing from a QHash can invalidate references into it.
    for (auto it = open.begin(); it != open.end();) it = it.value() ? std::next(it) : open.erase(it);
    QPointer<WHTMLElementLayout>& slot = open[elementWindow];
    // Only the class name decides whether the open dialog is reused; a differing variant or size
    // under the same name does not lead to a new one.
    if (!slot || slot->m_kind.className != kind.className) slot = new WHTMLElementLayout(elementWindow, kind);
    return slot.data();
}

QString WHTMLElementLayout::Text(const char* name) const { return LayoutTexts::Text(m_kind.className, name); }

// The base class reads kind.size before m_kind takes the parameter by move. The body has to use
// m_kind from then on, as kind has been moved from.
WHTMLElementLayout::WHTMLElementLayout(QWidget* elementWindow, Kind kind)
    : FormWindow(kind.size, Qt::WindowCloseButtonHint), m_kind(std::move(kind)) {
    setObjectName(m_kind.className);
    MakeSheetOf(this, elementWindow);
    SetFormLimits(m_kind.size, m_kind.size);
    setWindowTitle(WindowPlacement::PrefixedTitle(Text("SayTitle")));
    // The variant's rows by their groups: the block variant has no text group; its buttons move up.
    QList<ControlSpec> table;
    // Each row is taken by value, so the shifts below change this dialog's copy and not the shared
    // table.
    for (ControlSpec row : LayoutDialogControls::Table()) {
        const GroupPlace& place = PlaceOf(row);
        if (m_kind.variant == Variant::Block && !place.inBlock) continue;
        if (m_kind.variant == Variant::Text && !place.inText) continue;
        // A spaces row at y 100 lands at 101 in the full and block variants and in a text variant
        // with contentPlaces; in the headline dialog it stays at 100.
        if ((m_kind.variant != Variant::Text || m_kind.contentPlaces) && place.lower) row.geometry.translate(0, 1);
        // The button rows are placed from the window's height, whatever the table says: a height
        // of 609 puts their top at 567.
        if (place.group == Group::Buttons) row.geometry.moveTop(m_kind.size.height() - 42);
        table << row;
    }
    // The callback uses the controls in m_ui, so all set-up that touches them belongs inside it,
    // not before the build.
    WindowBuild::Build(this, Registry(), table, [&] {
        // The rows with the headline dialog's keys show the texts of this dialog's owner.
        const QLatin1String tableOwner("WHTMLElementHeadlineOptions.");
        ControlTable::ForEachControl(Registry(), table, [&](const ControlSpec& row, QWidget* control) {
            if (!row.textKey || !QLatin1String(row.textKey).startsWith(tableOwner)) return;
            // Skipping the owner prefix leaves the bare name:
            // "WHTMLElementHeadlineOptions.SayLFrame" becomes "SayLFrame", which Text looks up
            // under this dialog's class name.
            const QString own = Text(row.textKey + tableOwner.size());
            // Without a text of its own the control keeps the one it was built with.
            if (own.isEmpty()) return;
            if (auto* label = qobject_cast<QLabel*>(control)) label->setText(own);
            else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(own);
        });
        // The fields' texts when the dialog is made (opening fills them from the element).
        m_fields.Make(m_ui, kFields, Text("SayAuto"), [this] { Changed(); });
        // The column rows were filtered out for the other variants, so their controls may be
        // touched only here or behind a similar test.
        if (m_kind.variant == Variant::Full) {
            m_fields.Make(m_ui, kColumnFields, Text("SayAuto"), [this] { Changed(); });
            m_rule.Attach(m_ui.BBColumnLayoutRuleColour, m_ui.CColumnLayoutRuleColourPreview, [this] { Changed(); });
            connect(m_ui.CBColumnLayoutShowRule, &QCheckBox::toggled, this, [this] {
                ApplyRuleSwitch();
                Changed();
            });
        }
        const std::pair<const char*, const char*> positions[] = {
            {"SayTiledTopLeft", "tiledtopleft"}, {"SayRepeatHorizontal", "repeathorizontal"},
            {"SayRepeatVertical", "repeatvertical"}, {"SayTopLeft", "topleft"}, {"SayTopRight", "topright"},
            {"SayBottomLeft", "bottomleft"}, {"SayBottomRight", "bottomright"}, {"SayCenter", "center"}};
        // The caption is for display and the tag travels as item data. Fill selects by the tag and
        // Write stores it, so translated captions never reach the element.
        for (const auto& [name, tag] : positions)
            m_ui.PMElementBackgroundPosition->addItem(Text(name), QString::fromLatin1(tag));
        m_ui.PMElementBackgroundPosition->setCurrentIndex(0);
        const std::pair<const char*, const char*> alignments[] = {
            {"SayAlignLeft", "left"}, {"SayAlignCenter", "center"}, {"SayAlignRight", "right"}};
        // The order matters: index 1, "center", is both the opening choice and the fallback that
        // Fill uses.
        for (const auto& [name, tag] : alignments) m_ui.PMHorizontalAlignment->addItem(Text(name), QString::fromLatin1(tag));
        m_ui.PMHorizontalAlignment->setCurrentIndex(1);
        m_ui.TFElementBackgroundURL->setText(QStringLiteral("http://"));
        m_background.Attach(m_ui.BBElementBackgroundColour, m_ui.CElementBackgroundColourPreview, [this] { Changed(); });
        m_frame.Attach(m_ui.BBElementFrameColour, m_ui.CElementFrameColourPreview, [this] { Changed(); });
        // Every other control marks a change of its value.
        connect(m_ui.TFElementBackgroundURL, &QLineEdit::textEdited, this, &WHTMLElementLayout::Changed);
        // The menus are connected after they have been filled, since adding the first item already
        // changes the current index.
        for (PopupMenu* menu : {m_ui.PMHorizontalAlignment, m_ui.PMElementBackgroundPosition})
            connect(menu, &QComboBox::currentIndexChanged, this, &WHTMLElementLayout::Changed);
        connect(m_ui.CBDrawElementFrame, &QCheckBox::toggled, this, [this] {
            ApplyFrameSwitch();
            Changed();
        });
        connect(m_ui.CBElementBackgroundTransparent, &QCheckBox::toggled, this, [this] {
            ApplyTransparency();
            Changed();
        });
        // The block variant has no such check box, hence the null test.
        if (m_ui.CBFullyJustifiedText)
            connect(m_ui.CBFullyJustifiedText, &QCheckBox::toggled, this, &WHTMLElementLayout::Changed);
    }, m_ui);
    MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), m_kind.size));
}

// Changes made while Fill runs do not count, so a dialog that was only opened closes without a
// question.
void WHTMLElementLayout::Changed() {
    if (!m_filling) FlagUnsavedModifications = true;
}

// Switching the frame off only disables its controls and greys the labels; Write still stores the
// frame colour, so the choice is not lost.
void WHTMLElementLayout::ApplyFrameSwitch() {
    const bool on = m_ui.CBDrawElementFrame->isChecked();
    const QColor labelColour = on ? QColor(0, 0, 0) : QColor(160, 160, 160);
    for (Label* label : {m_ui.LFrameThickness, m_ui.LFrameRadiusTopLeft, m_ui.LFrameRadiusTopRight,
                         m_ui.LFrameRadiusBottomLeft, m_ui.LFrameRadiusBottomRight}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, labelColour);
        label->setPalette(palette);
    }
    m_fields.SetEnabled({Id::FrameThickness, Id::FrameRadiusTopLeft, Id::FrameRadiusTopRight, Id::FrameRadiusBottomLeft,
                         Id::FrameRadiusBottomRight},
                        on);
    m_frame.SetEnabled(on);
}

void WHTMLElementLayout::ApplyRuleSwitch() {
    // Outside the full variant the check box is null, which lets Fill call this method
    // unconditionally.
    if (!m_ui.CBColumnLayoutShowRule) return;
    const bool on = m_ui.CBColumnLayoutShowRule->isChecked();
    QPalette palette = m_ui.LColumnLayoutRuleWidth->palette();
    palette.setColor(QPalette::WindowText, on ? QColor(0, 0, 0) : QColor(160, 160, 160));
    m_ui.LColumnLayoutRuleWidth->setPalette(palette);
    m_fields.SetEnabled({Id::ColumnRuleWidth}, on);
    m_rule.SetEnabled(on);
}

void WHTMLElementLayout::ApplyTransparency() {
    // The sense is inverted: a ticked box disables the colour button. Write stores the colour
    // regardless.
    m_background.SetEnabled(!m_ui.CBElementBackgroundTransparent->isChecked());
}

// Two guards work together here: m_filling makes Changed ignore callbacks from the number fields
// and colour buttons, and the signal blockers silence the menus, boxes and address field.
void WHTMLElementLayout::Fill(const QVariantMap& element) {
    m_filling = true;
    const auto text = [&](PageKey::Key key) { return TextOf(element.value(key)); };
    m_fields.Fill(element);
    {
        const QSignalBlocker a(m_ui.PMHorizontalAlignment), b(m_ui.PMElementBackgroundPosition),
            c(m_ui.CBDrawElementFrame), d(m_ui.CBElementBackgroundTransparent), e(m_ui.TFElementBackgroundURL);
        // An alignment that is none of the three words shows "center"; an unknown
        // position the first one.
        ElementKit::SelectByData(m_ui.PMHorizontalAlignment, text(PageKey::ElementOuterSpaceLeftRight), 1);
        ElementKit::SelectByData(m_ui.PMElementBackgroundPosition, text(PageKey::ElementBackgroundImagePosition), 0);
        m_ui.CBDrawElementFrame->setChecked(BooleanOf(element.value(PageKey::ElementFrame)));
        m_ui.CBElementBackgroundTransparent->setChecked(
            BooleanOf(element.value(PageKey::ElementBackgroundTransparentFlag)));
        m_ui.TFElementBackgroundURL->setText(text(PageKey::ElementBackgroundImageURL));
        if (m_ui.CBFullyJustifiedText) {
            const QSignalBlocker f(m_ui.CBFullyJustifiedText);
            m_ui.CBFullyJustifiedText->setChecked(BooleanOf(element.value(PageKey::ElementTextFullyJustified)));
        }
        if (m_kind.variant == Variant::Full) {
            const QSignalBlocker g(m_ui.CBColumnLayoutShowRule);
            m_ui.CBColumnLayoutShowRule->setChecked(BooleanOf(element.value(PageKey::ElementTextColumnRule)));
            m_rule.SetColour(ElementKit::ColourFromText(text(PageKey::ElementTextColumnRuleColour)));
        }
    }
    m_background.SetColour(ElementKit::ColourFromText(text(PageKey::ElementBackgroundColour)));
    m_frame.SetColour(ElementKit::ColourFromText(text(PageKey::ElementFrameColour)));
    // The blocked toggled signals ran none of these, so the enabled states have to be brought in
    // line with the new values by hand.
    ApplyFrameSwitch();
    ApplyTransparency();
    ApplyRuleSwitch();
    m_filling = false;
    // This is cleared last, so the freshly filled form counts as unmodified.
    FlagUnsavedModifications = false;
}

// Inserting replaces the variant's own keys and leaves all others in the map as they were.
void WHTMLElementLayout::Write(QVariantMap& element) const {
    m_fields.Collect(element);
    // A stored alignment outside the three words was shown as "center", so saving replaces it with
    // "center"; cancelling leaves the stored word alone.
    element.insert(PageKey::ElementOuterSpaceLeftRight, m_ui.PMHorizontalAlignment->currentData().toString());
    element.insert(PageKey::ElementBackgroundColour, ElementKit::ColourText(m_background.Colour()));
    element.insert(PageKey::ElementBackgroundTransparentFlag, m_ui.CBElementBackgroundTransparent->isChecked());
    element.insert(PageKey::ElementBackgroundImageURL, m_ui.TFElementBackgroundURL->text());
    element.insert(PageKey::ElementBackgroundImagePosition,
                   m_ui.PMElementBackgroundPosition->currentData().toString());
    element.insert(PageKey::ElementFrame, m_ui.CBDrawElementFrame->isChecked());
    element.insert(PageKey::ElementFrameColour, ElementKit::ColourText(m_frame.Colour()));
    // The check box exists only outside the block variant, so this test also guards the pointer.
    if (m_kind.variant != Variant::Block)
        element.insert(PageKey::ElementTextFullyJustified, m_ui.CBFullyJustifiedText->isChecked());
    if (m_kind.variant == Variant::Full) {
        element.insert(PageKey::ElementTextColumnRule, m_ui.CBColumnLayoutShowRule->isChecked());
        element.insert(PageKey::ElementTextColumnRuleColour, ElementKit::ColourText(m_rule.Colour()));
    }
}

bool WHTMLElementLayout::ShowMe(QVariantMap& element) {
    Fill(element);
    // The copy starts with the whole element, so keys that this variant does not know survive the
    // assignment back.
    QVariantMap edited = element;
    m_target = &edited;
    const bool saved = RunSheet(
        this,
        [this] {
            // The target is a local of ShowMe, so the pointer is dropped as the sheet ends and
            // cannot outlive it.
            m_target = nullptr;
            return FlagRecordSaved;
        },
        false);
    if (!saved) return false;
    element = edited;
    return true;
}

void WHTMLElementLayout::BBSave_Action(BevelButton*) {
    // Without a running ShowMe there is no target, and nothing is written.
    if (m_target) Write(*m_target);
    // The flag must be set before close(), because closeEvent reads it to skip the discard
    // question and the sheet's result comes from it.
    FlagRecordSaved = true;
    close();
}

// No flag is set, so closeEvent may still ask about unsaved changes and keep the dialog open.
void WHTMLElementLayout::BBCancel_Action(BevelButton*) { close(); }

void WHTMLElementLayout::closeEvent(QCloseEvent* event) {
    // The discard check stands last so that short-circuiting reaches it only for unsaved edits
    // outside a quit without questions. Ignoring the event keeps the window open with its values.
    if (!ApplicationQuit::WithoutQuestions() && FlagUnsavedModifications && !FlagRecordSaved && ElementKit::DiscardRefused(this)) {
        event->ignore();
        return;
    }
    FormWindow::closeEvent(event);
}
