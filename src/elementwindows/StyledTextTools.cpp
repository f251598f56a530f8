/*
 * Gives a rich text area its style buttons, font and size menus, context menu and shortcuts, and
 * converts its content to and from RTF. LoadRtf parses RTF into styled runs and writes them into
 * the document; Rtf reads the document back as runs and serializes them. The style tools all build
 * a format holding just the properties they change and merge it at the selection. In the other
 * direction, FollowSelection makes the two menus show the style at the caret. Changes to the
 * document reach the owner through Changed, which stays silent while a text is loaded.
 */
#include "elementwindows/StyledTextTools.h"

#include "contenttools/PlaceholderMenus.h"
#include "elementwindows/ElementKit.h"
#include "elementwindows/LayoutTexts.h"
#include "htmleditorwindows/WHTMLConditionalStatementTool.h"
#include "windowing/EventBinding.h"
#include "texts/SayProject.h"
#include "widgets/ColourPicker.h"
#include "widgets/Controls.h"

#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace StyledTextDocument {
namespace {
// Properties the format lacks are filled from the document's default font, and a missing colour
// reads as 0, black. The text is left for the caller to set.
StyleRun RunOf(const QTextCharFormat& format, const QFont& base) {
    StyleRun run;
    const QStringList families = format.hasProperty(QTextFormat::FontFamilies)
                                     ? format.property(QTextFormat::FontFamilies).toStringList()
                                     : QStringList();
    run.fontFamily = families.isEmpty() ? base.family() : families.first();
    run.size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : base.pointSizeF();
    // The mask drops the alpha byte that rgb() carries, leaving 0xRRGGBB, the layout that Load
    // takes apart again.
    run.colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().rgb() & 0xFFFFFF : 0;
    run.bold = format.fontWeight() >= QFont::Bold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    return run;
}

void Append(StyledText& styled, StyleRun run) {
    if (run.text.isEmpty()) return;
    // Neighbours of one style become a single run, so fragments the document happens to split do
    // not multiply the runs.
    if (!styled.runs.isEmpty() && styled.runs.last().SameStyle(run)) styled.runs.last().text += run.text;
    else styled.runs.append(std::move(run));
}
}  // namespace

StyledText Runs(const QTextEdit* area) {
    StyledText styled;
    const QTextDocument* document = area->document();
    const QFont base = document->defaultFont();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block has no line break in its text, so one is added before each block but the first.
        // Two blocks "ab" and "cd" of one style give the single run "ab\ncd".
        if (block != document->begin()) {
            StyleRun end = RunOf(block.charFormat(), base);
            // The break takes the style of the run before it and so merges into that run. The
            // block's own format serves only while there are no runs yet, as when the text starts
            // with empty lines. The copy brings its text along, which the next line must
            // overwrite.
            if (!styled.runs.isEmpty()) end = styled.runs.last();
            end.text = QStringLiteral("\n");
            Append(styled, end);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            StyleRun run = RunOf(fragment.charFormat(), base);
            run.text = fragment.text();
            // A soft break inside a block is stored as a newline too, so after a round trip
            // through Load it comes back as a block of its own.
            run.text.replace(QChar::LineSeparator, u'\n');
            Append(styled, run);
        }
    }
    return styled;
}

// Replaces the whole content, and does not itself keep the document's signals quiet; LoadRtf does
// that around the call.
void Load(QTextEdit* area, const StyledText& text) {
    area->clear();
    QTextCursor cursor(area->document());
    for (const StyleRun& run : text.runs) {
        QTextCharFormat format;
        if (!run.fontFamily.isEmpty()) format.setFontFamilies(QStringList{run.fontFamily});
        format.setFontPointSize(run.size);
        format.setForeground(QColor(int((run.colour >> 16) & 0xFF), int((run.colour >> 8) & 0xFF), int(run.colour & 0xFF)));
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        // insertText turns each newline of the run into a new block, the reverse of what Runs
        // does.
        cursor.insertText(run.text, format);
    }
    // The inserting cursor ends behind the last run; moving it back makes the area open at the top
    // of the text.
    cursor.movePosition(QTextCursor::Start);
    area->setTextCursor(cursor);
}
}  // namespace StyledTextDocument

StyledTextTools::StyledTextTools(QWidget* parent, const Controls& controls, std::function<void()> modified)
    : QObject(parent), m_controls(controls), m_area(controls.area), m_font(controls.font), m_size(controls.size),
      m_modified(std::move(modified)) {
    // The area and both menus are required, and the assertion checks this in debug builds only.
    // Any of the buttons may be null.
    Q_ASSERT(m_area && m_font && m_size);
    m_area->setAcceptRichText(true);
    // The Tab key types a tabulator in the area instead of moving the focus on.
    m_area->setTabChangesFocus(false);
    m_area->installEventFilter(this);
    m_font->addItems(ElementKit::FontEntries());
    m_size->addItems(ElementKit::SizeEntries());
    // The tool buttons and what each does.
    static constexpr std::pair<BevelButton* Controls::*, void (StyledTextTools::*)()> kButtons[] = {
        {&Controls::bold, &StyledTextTools::ToggleBold},       {&Controls::italic, &StyledTextTools::ToggleItalic},
        {&Controls::underline, &StyledTextTools::ToggleUnderline}, {&Controls::normal, &StyledTextTools::Normal},
        {&Controls::colour, &StyledTextTools::ChooseColour},   {&Controls::colourReset, &StyledTextTools::ResetColour},
        {&Controls::tab, &StyledTextTools::InsertTab}};
    // The table pairs a member of Controls with a method, so a new tool needs one more row here; a
    // window without the button is skipped.
    for (const auto& [button, tool] : kButtons)
        if (BevelButton* control = m_controls.*button) connect(control, &QPushButton::clicked, this, tool);
    // Only a user's choice restyles; the menus following the selection never do.
    connect(m_font, &QComboBox::activated, this, [this](int index) { ApplyFont(m_font->itemText(index)); });
    connect(m_size, &QComboBox::activated, this, [this](int index) { ApplySize(m_size->itemText(index)); });
    // Both signals are needed: a selection can change while the caret stays where it is.
    connect(m_area, &QTextEdit::cursorPositionChanged, this, &StyledTextTools::FollowSelection);
    connect(m_area, &QTextEdit::selectionChanged, this, &StyledTextTools::FollowSelection);
    // Applied formatting is reported here as well, with equal counts removed and added, so
    // restyling a selection counts as a change just as typing does. The connection belongs to the
    // document the area has now.
    connect(m_area->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed != 0 || added != 0) Changed();
    });
    // The defaults must be in place before a menu can open: calling an empty std::function throws.
    SetMenu({}, {});
    EventBinding::OnContextMenu(
        m_area,
        [this](QMenu* menu, int, int) {
            // The entries are asked for each time the menu is filled, so a later SetMenu takes
            // effect without connecting anything again.
            for (const QString& entry : m_menuEntries()) {
                if (entry == PlaceholderMenus::kSeparator) menu->addSeparator();
                else menu->addAction(entry);
            }
            return true;
        },
        [this](QAction* item) {
            // A choice is passed on by its shown text alone, so the receiver has to recognize an
            // entry by its exact words.
            m_menuChoice(item->text());
            return true;
        });
}

void StyledTextTools::SetMenu(std::function<QStringList()> entries, std::function<void(const QString&)> choose) {
    // Each argument falls back on its own: a window can supply its entries and keep ChooseEntry
    // for the choice, or the reverse.
    m_menuEntries = entries ? std::move(entries) : &StyledTextTools::MenuEntries;
    m_menuChoice = choose ? std::move(choose) : [this](const QString& entry) { ChooseEntry(entry); };
}

namespace {
// The hints of the styled text windows, written once; the area's hint differs where the
// window links its text.
constexpr TextSetRow kHintTexts[] = {
    {"WHTMLElementHeadline|WHTMLElementContent", "SayInfoTextEditField",
     "Contents of the element. Use context menu for options."},
    {"WHTMLElementHyperlink", "SayInfoTextEditField",
     "Entire text will be linked OR text placed within <link> ... </link> tags. Command tags can be used (see context menu)."},
    {"", "SayInfoTextStyleBold",
     "Toggle bold text style (shortcut: CTRL/Command + B). Change existing text by selecting it first."},
    {"", "SayInfoTextStyleItalic",
     "Toggle italic text style (shortcut: CTRL/Command + I). Change existing text by selecting it first."},
    {"", "SayInfoTextStyleUnderline",
     "Toggle underline text style (shortcut: CTRL/Command + U). Change existing text by selecting it first."},
    {"", "SayInfoTextStyleNormal", "Toggle normal text style. Change existing text by selecting it first."},
    {"", "SayInfoInsertTab", "Insert a tabulator (used to build tables or to create hierarchical lists)."},
    {"", "SayInfoTextColour", "Choose a different text colour. Change existing text by selecting it first."},
    {"", "SayInfoTextColourReset", "Reset the text colour to its default value."},
    {"", "SayInfoFontOptions", "Change font size and style. Change existing text by selecting it first."},
};
}  // namespace

void StyledTextTools::ShowHints(Label* status, const char* owner) {
    // Copied into a QString because the hint functions keep it after this call, when the caller's
    // pointer may no longer be valid.
    const QString ownerName = QString::fromLatin1(owner);
    // The control and the name of its hint.
    const std::pair<QWidget*, const char*> hinted[] = {
        {m_controls.bold, "SayInfoTextStyleBold"},         {m_controls.italic, "SayInfoTextStyleItalic"},
        {m_controls.underline, "SayInfoTextStyleUnderline"}, {m_controls.normal, "SayInfoTextStyleNormal"},
        {m_controls.tab, "SayInfoInsertTab"},              {m_controls.colour, "SayInfoTextColour"},
        {m_controls.colourReset, "SayInfoTextColourReset"}, {m_controls.font, "SayInfoFontOptions"},
        {m_controls.size, "SayInfoFontOptions"},           {m_controls.area, "SayInfoTextEditField"}};
    for (const auto& [widget, name] : hinted)
        if (widget)
            ElementKit::AddHoverHint(widget, status, [ownerName, name = name] { return TextOfSet(kHintTexts, ownerName, name); });
}

void StyledTextTools::Changed() {
    if (!m_quiet && m_modified) m_modified();
}

void StyledTextTools::SetBaseStyle(const QString& family, double points, const QColor& colour) {
    // Setting the default font and the current format touches the document; blocking its signals
    // keeps this from being reported as the user's change.
    const QSignalBlocker blocker(m_area->document());
    QFont font(family);
    font.setPointSizeF(points);
    // The default font is what RunOf and FollowSelection fall back on for text without a family or
    // size of its own.
    m_area->document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    format.setFontPointSize(points);
    format.setForeground(colour);
    // Applies to what is typed next, and to the selected text if there is a selection.
    m_area->setCurrentCharFormat(format);
    FollowSelection();
}

void StyledTextTools::LoadRtf(const QString& rtf) {
    // Changed reports nothing while this is set, so loading a stored text does not mark the
    // element as modified.
    m_quiet = true;
    {
        // The inner scope ends the blocking before FollowSelection brings the menus in line with
        // the new text.
        const QSignalBlocker blocker(m_area->document());
        StyledTextDocument::Load(m_area, StyledText::FromRtf(rtf));
    }
    m_quiet = false;
    FollowSelection();
}

QString StyledTextTools::Rtf() const { return StyledTextDocument::Runs(m_area).ToRtf(); }

QString StyledTextTools::PlainText() const { return m_area->toPlainText(); }

// Merging alters only the properties set in the format: making text bold keeps its colour and
// font. Without a selection it sets the style of the text typed next.
void StyledTextTools::MergeFormat(const QTextCharFormat& format) { m_area->mergeCurrentCharFormat(format); }

void StyledTextTools::ToggleBold() {
    QTextCharFormat format;
    // The current format decides once for the whole selection, so a partly bold selection comes
    // out uniform instead of each part being inverted.
    format.setFontWeight(m_area->currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    MergeFormat(format);
}

void StyledTextTools::ToggleItalic() {
    QTextCharFormat format;
    format.setFontItalic(!m_area->currentCharFormat().fontItalic());
    MergeFormat(format);
}

void StyledTextTools::ToggleUnderline() {
    QTextCharFormat format;
    format.setFontUnderline(!m_area->currentCharFormat().fontUnderline());
    MergeFormat(format);
}

void StyledTextTools::Normal() {
    QTextCharFormat format;
    // The three are switched off explicitly, since a merge keeps whatever the format does not
    // mention. Font, size and colour stay.
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    MergeFormat(format);
}

void StyledTextTools::ChooseColour() {
    // The picker opens on the colour of the text at the selection (black where the text
    // has none of its own).
    const QTextCharFormat current = m_area->textCursor().charFormat();
    const QColor shown = current.hasProperty(QTextFormat::ForegroundBrush) && current.foreground().style() != Qt::NoBrush
                             ? current.foreground().color()
                             : QColor(0, 0, 0);
    const QColor chosen = ColourPicker::Choose(m_area->window(), shown);
    // Without a valid colour the text keeps the one it has.
    if (!chosen.isValid()) return;
    QTextCharFormat format;
    format.setForeground(chosen);
    MergeFormat(format);
}

void StyledTextTools::ResetColour() {
    QTextCharFormat format;
    // Black is also what RunOf reads for text with no colour, so both are stored alike.
    format.setForeground(QColor(0, 0, 0));
    MergeFormat(format);
}

void StyledTextTools::InsertTab() {
    QTextCursor cursor = m_area->textCursor();
    // Inserting replaces the selection, so the selected text is put back in front of the
    // tabulator: with "ab" selected the result is "ab" and a tab.
    cursor.insertText(cursor.selectedText() + QLatin1Char('\t'));
    // textCursor() gives a copy; setting it back leaves the caret behind the inserted text with
    // nothing selected.
    m_area->setTextCursor(cursor);
}

void StyledTextTools::ApplyFont(const QString& family) {
    if (family.isEmpty()) return;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    MergeFormat(format);
}

void StyledTextTools::ApplySize(const QString& size) {
    bool ok = false;
    const double points = size.toDouble(&ok);
    // Text that is no number, and sizes of 0 or less, are ignored, leaving the text as it was.
    if (!ok || points <= 0) return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    MergeFormat(format);
}

void StyledTextTools::FollowSelection() {
    // Blocked so that setting the menus to the caret's style emits none of their signals.
    const QSignalBlocker fontBlocker(m_font);
    const QSignalBlocker sizeBlocker(m_size);
    const QTextCharFormat format = m_area->currentCharFormat();
    const QStringList families = format.hasProperty(QTextFormat::FontFamilies)
                                     ? format.property(QTextFormat::FontFamilies).toStringList()
                                     : QStringList();
    const QString family = families.isEmpty() ? m_area->document()->defaultFont().family() : families.first();
    const double points =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : m_area->document()->defaultFont().pointSizeF();
    ElementKit::SelectOrAdd(m_font, family);
    // A font sized in pixels reports -1 points; the size menu then keeps its entry.
    // QString::number gives "12" for 12.0 and "10.5" for 10.5, without trailing zeros.
    if (points > 0) ElementKit::SelectOrAdd(m_size, QString::number(points));
}

QStringList StyledTextTools::MenuEntries() { return PlaceholderMenus::BodyEntries(); }

QString StyledTextTools::RemovalModule() { return PlaceholderMenus::RemovalModule(true); }

void StyledTextTools::Replace(const QString& text) {
    QTextCursor cursor = m_area->textCursor();
    // Takes the place of the selection, or goes in at the caret when nothing is selected.
    cursor.insertText(text);
    m_area->setTextCursor(cursor);
}

// Two entries stand for an action and are told apart by their text; any other entry is itself the
// text to insert.
void StyledTextTools::ChooseEntry(const QString& entry) {
    if (entry == SayProject::ConditionalStatementsTool()) {
        QWidget* window = m_area->window();
        const QString block = WHTMLConditionalStatementTool::instance(window)->ShowMe(window);
        // Closed without inserting: the selection stays as it is.
        if (!block.isEmpty()) Replace(block);
        return;
    }
    if (entry == SayProject::ListRemovalModule()) {
        Replace(RemovalModule());
        return;
    }
    Replace(entry);
}

// Ctrl (Cmd) + B, I or U (or Ctrl + Tab for italic) toggles the style and is not typed.
bool StyledTextTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_area || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports Command on macOS as ControlModifier and the Ctrl key there as MetaModifier, so
    // either one works. A plain Tab has neither and goes on to the area as typed text.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    switch (key->key()) {
    case Qt::Key_B: ToggleBold(); return true;
    case Qt::Key_I:
    case Qt::Key_Tab: ToggleItalic(); return true;
    case Qt::Key_U: ToggleUnderline(); return true;
    // Other combinations, such as those for copy and paste, are left to the area.
    default: return false;
    }
}
