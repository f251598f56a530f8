#include "htmleditorwindows/WHTMLPageSettings.h"
#include "windowing/WindowBuild.h"

#include "settings/Settings.h"

#include "dialogs/WGenericDialogues.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "htmleditor/PageWidthRules.h"
#include "htmleditorwindows/ColourTexts.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/SheetRun.h"
#include "widgets/WindowPerOwner.h"
#include "widgets/WindowPlacement.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/ColourPicker.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr QSize kDesignSize(450, 524);

WindowPerOwner<WHTMLPageSettings>& OpenWindows() {
    static WindowPerOwner<WHTMLPageSettings> open;
    return open;
}

void SelectByValue(PopupMenu* menu, const QString& value, int fallback) {
    const int index = menu->findData(value);
    menu->setCurrentIndex(index >= 0 ? index : fallback);
}
}  // namespace

WHTMLPageSettings* WHTMLPageSettings::instance(WCreateHTMLMailing* editor) {
    return OpenWindows().Get(editor, [&] { return new WHTMLPageSettings(editor); });
}

WHTMLPageSettings::WHTMLPageSettings(WCreateHTMLMailing* editor) : FormWindow(kDesignSize, Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("WHTMLPageSettings"));
    // A sheet of its editor: the other editors stay usable.
    MakeSheetOf(this, editor);
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        m_ui.TFPageWidth->setText(QStringLiteral("100"));
        m_ui.TFPageBackgroundURL->setText(QStringLiteral("http://"));
        // The entries, each with the word it stands for in the page.
        m_ui.PMPageWidthType->addItem(SayPixels(), QStringLiteral("0"));
        m_ui.PMPageWidthType->addItem(SayPercentage(), QStringLiteral("1"));
        m_ui.PMPageWidthType->setCurrentIndex(0);
        m_ui.PMPageAlignment->addItem(SayPageLeft(), QStringLiteral("left"));
        m_ui.PMPageAlignment->addItem(SayPageCenter(), QStringLiteral("center"));
        m_ui.PMPageAlignment->addItem(SayPageRight(), QStringLiteral("right"));
        m_ui.PMPageAlignment->setCurrentIndex(1);
        const std::pair<QString, const char*> positions[] = {
            {SayTiledTopLeft(), "tiledtopleft"}, {SayRepeatHorizontal(), "repeathorizontal"},
            {SayRepeatVertical(), "repeatvertical"}, {SayTopLeft(), "topleft"},
            {SayTopRight(), "topright"}, {SayBottomLeft(), "bottomleft"},
            {SayBottomRight(), "bottomright"}, {SayCenter(), "center"}};
        for (const auto& [text, value] : positions) m_ui.PMPageBackgroundPosition->addItem(text, QString::fromLatin1(value));
        m_ui.PMPageBackgroundPosition->setCurrentIndex(-1);
    });
    // Pasted text passes no key filter: a percentage above 100 is cut back here.
    connect(m_ui.TFPageWidth, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Percentage() && PageWidthRules::Width(text) > 100) m_ui.TFPageWidth->setText(QStringLiteral("100"));
    });
    MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), kDesignSize));
}

bool WHTMLPageSettings::Percentage() const { return m_ui.PMPageWidthType->currentData().toString() == u"1"; }

QColor WHTMLPageSettings::ColourFromText(const QString& text) { return ColourTexts::FromText(text); }

QString WHTMLPageSettings::ColourText(const QColor& colour) { return ColourTexts::ToText(colour); }

bool WHTMLPageSettings::ShowMe(WCreateHTMLMailing* editor) {
    MyParentWindow = editor;
    if (editor) {
        // Filling the form is no change by the user.
        m_filling = true;
        const QVariantMap& page = editor->PageContents;
        const auto text = [&](PageKey::Key key) { return PageGeneration::TextOf(page.value(key)); };
        m_ui.TFPageTitle->setText(text(PageKey::PageTitle));
        m_ui.PMPageWidthType->setCurrentIndex(PageGeneration::IntegerOf(page.value(PageKey::PageWidthType)) == 0 ? 0 : 1);
        m_ui.TFPageWidth->setText(text(PageKey::PageWidth));
        SelectByValue(m_ui.PMPageAlignment, text(PageKey::PageAlignment), 1);
        PageBackgroundColour = ColourFromText(text(PageKey::PageBackgroundColour));
        m_ui.TFPageBackgroundURL->setText(text(PageKey::PageBackgroundImageURL));
        // An unknown position shows (and is stored as) the first one.
        SelectByValue(m_ui.PMPageBackgroundPosition, text(PageKey::PageBackgroundImagePosition), 0);
        HyperlinkTextColour = ColourFromText(text(PageKey::HyperlinkTextColour));
        HyperlinkVisitedTextColour = ColourFromText(text(PageKey::HyperlinkVisitedTextColour));
        HyperlinkHoveredTextColour = ColourFromText(text(PageKey::HyperlinkHoveredTextColour));
        HyperlinkActiveTextColour = ColourFromText(text(PageKey::HyperlinkActiveTextColour));
        m_filling = false;
        FlagUnsavedModifications = false;
    }
    return RunSheet(this, [this] { return FlagRedrawPage; }, false);
}

void WHTMLPageSettings::Changed() {
    if (!m_filling) FlagUnsavedModifications = true;
}

// --- handlers -----------------------------------------------------------------------------

void WHTMLPageSettings::TFPageTitle_TextChange(TextField*) { Changed(); }
void WHTMLPageSettings::TFPageBackgroundURL_TextChange(TextField*) { Changed(); }
void WHTMLPageSettings::PMPageAlignment_Change(PopupMenu*) { Changed(); }
void WHTMLPageSettings::PMPageBackgroundPosition_Change(PopupMenu*) { Changed(); }

void WHTMLPageSettings::PMPageWidthType_Change(PopupMenu*) {
    if (Percentage()) m_ui.TFPageWidth->setText(PageWidthRules::CapToPercentage(m_ui.TFPageWidth->text()));
    Changed();
}

bool WHTMLPageSettings::TFPageWidth_KeyDown(TextField* control, QKeyEvent* event) {
    // Shortcuts (copy, paste, select all) and focus keys keep their meaning.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QChar key;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    case Qt::Key_Left: key = QChar(28); break;
    case Qt::Key_Right: key = QChar(29); break;
    case Qt::Key_Up: key = QChar(30); break;
    case Qt::Key_Down: key = QChar(31); break;
    case Qt::Key_Backspace: key = QChar(8); break;
    case Qt::Key_Delete: key = QChar(127); break;
    default: key = event->text().isEmpty() ? QChar() : event->text().at(0); break;
    }
    const int start = control->hasSelectedText() ? control->selectionStart() : -1;
    const int length = control->hasSelectedText() ? int(control->selectedText().size()) : 0;
    return !PageWidthRules::AcceptsKey(control->text(), control->cursorPosition(), start, length, key, Percentage());
}

void WHTMLPageSettings::TFPageWidth_KeyUp(TextField* control, const QString&) {
    if (control->text().isEmpty()) control->setText(QStringLiteral("1"));
    Changed();
}

void WHTMLPageSettings::BBPageWidthPlus_Action(BevelButton*) {
    m_ui.TFPageWidth->setText(PageWidthRules::Plus(m_ui.TFPageWidth->text(), Percentage()));
    Changed();
}

void WHTMLPageSettings::BBPageWidthMinus_Action(BevelButton*) {
    m_ui.TFPageWidth->setText(PageWidthRules::Minus(m_ui.TFPageWidth->text(), Percentage()));
    Changed();
}

void WHTMLPageSettings::ChooseColour(QColor& colour, Canvas* preview) {
    // The picker opens on the colour the preview shows.
    const QColor chosen = ColourPicker::Choose(this, colour);
    if (!chosen.isValid()) return;
    colour = chosen;
    Changed();
    preview->update();
}

void WHTMLPageSettings::BBPageBackgroundColour_Action(BevelButton*) {
    ChooseColour(PageBackgroundColour, m_ui.CPageBackgroundColourPreview);
}
void WHTMLPageSettings::BBHyperlinkTextColour_Action(BevelButton*) {
    ChooseColour(HyperlinkTextColour, m_ui.CHyperlinkTextColourPreview);
}
void WHTMLPageSettings::BBHyperlinkHoveredTextColour_Action(BevelButton*) {
    ChooseColour(HyperlinkHoveredTextColour, m_ui.CHyperlinkHoveredTextColourPreview);
}
void WHTMLPageSettings::BBHyperlinkVisitedTextColour_Action(BevelButton*) {
    ChooseColour(HyperlinkVisitedTextColour, m_ui.CHyperlinkVisitedTextColourPreview);
}
void WHTMLPageSettings::BBHyperlinkActiveTextColour_Action(BevelButton*) {
    ChooseColour(HyperlinkActiveTextColour, m_ui.CHyperlinkActiveTextColourPreview);
}

void WHTMLPageSettings::PaintPreview(Canvas* control, QPainter& g, const QColor& colour) {
    const int w = control->width(), h = control->height();
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, h - 1);
    g.fillRect(1, 1, w - 1, h - 1, colour);
}

void WHTMLPageSettings::CPageBackgroundColourPreview_Paint(Canvas* c, QPainter& g) { PaintPreview(c, g, PageBackgroundColour); }
void WHTMLPageSettings::CHyperlinkTextColourPreview_Paint(Canvas* c, QPainter& g) { PaintPreview(c, g, HyperlinkTextColour); }
void WHTMLPageSettings::CHyperlinkHoveredTextColourPreview_Paint(Canvas* c, QPainter& g) {
    PaintPreview(c, g, HyperlinkHoveredTextColour);
}
void WHTMLPageSettings::CHyperlinkVisitedTextColourPreview_Paint(Canvas* c, QPainter& g) {
    PaintPreview(c, g, HyperlinkVisitedTextColour);
}
void WHTMLPageSettings::CHyperlinkActiveTextColourPreview_Paint(Canvas* c, QPainter& g) {
    PaintPreview(c, g, HyperlinkActiveTextColour);
}

void WHTMLPageSettings::BBSave_Action(BevelButton*) {
    if (MyParentWindow) {
        QVariantMap& page = MyParentWindow->PageContents;
        page.insert(PageKey::PageTitle, m_ui.TFPageTitle->text());
        page.insert(PageKey::PageWidthType, m_ui.PMPageWidthType->currentData().toString());
        page.insert(PageKey::PageWidth, m_ui.TFPageWidth->text());
        page.insert(PageKey::PageAlignment, m_ui.PMPageAlignment->currentData().toString());
        page.insert(PageKey::PageBackgroundColour, ColourText(PageBackgroundColour));
        page.insert(PageKey::PageBackgroundImageURL, m_ui.TFPageBackgroundURL->text());
        const QString position = m_ui.PMPageBackgroundPosition->currentData().toString();
        page.insert(PageKey::PageBackgroundImagePosition,
                    position.isEmpty() ? QStringLiteral("tiledtopleft") : position);
        page.insert(PageKey::HyperlinkTextColour, ColourText(HyperlinkTextColour));
        page.insert(PageKey::HyperlinkVisitedTextColour, ColourText(HyperlinkVisitedTextColour));
        page.insert(PageKey::HyperlinkHoveredTextColour, ColourText(HyperlinkHoveredTextColour));
        page.insert(PageKey::HyperlinkActiveTextColour, ColourText(HyperlinkActiveTextColour));
    }
    FlagRecordSaved = true;
    close();
}

void WHTMLPageSettings::BBCancel_Action(BevelButton*) {
    // The page is regenerated only for stored settings: a cancel the user takes back
    // ("No, go back") leaves the window as it was.
    if (FlagUnsavedModifications &&
        !WGenericTwoButtonDialogue::ConfirmDiscard(this))
        return;
    FlagRedrawPage = false;
    m_cancelConfirmed = true;
    close();
}

void WHTMLPageSettings::closeEvent(QCloseEvent* event) {
    const bool forced = ApplicationQuit::WithoutQuestions();
    if (!forced && !m_cancelConfirmed && FlagUnsavedModifications && !FlagRecordSaved) {
        if (!WGenericTwoButtonDialogue::ConfirmDiscard(this)) {
            event->ignore();
            return;
        }
        FlagRedrawPage = false;
    }
    FormWindow::closeEvent(event);
}
