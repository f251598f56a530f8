#pragma once
// The page settings: a sheet of one HTML editor in which the page title, the width and
// its unit, the alignment, the background colour and image, and the four link colours
// are edited. The page changes only when the user confirms; positions and alignments
// are stored by their words, colours as "r,g,b".
#include "contentwindows/FormWindow.h"
#include "htmleditorwindows/HTMLPageSettingsControls.h"
#include "platform/Localized.h"

#include <QColor>
#include <QPointer>

class WCreateHTMLMailing;

class WHTMLPageSettings : public FormWindow {
    Q_OBJECT
public:
    // The page settings open for this editor, or a new one (never another editor's).
    static WHTMLPageSettings* instance(WCreateHTMLMailing* editor);

    // Fills the form from the editor's page, shows the sheet and returns, once it has
    // closed, whether the editor has to mark its page changed and regenerate it.
    bool ShowMe(WCreateHTMLMailing* editor);

    QPointer<WCreateHTMLMailing> MyParentWindow;
    bool FlagUnsavedModifications = false;
    bool FlagRecordSaved = false;
    bool FlagRedrawPage = true;
    QColor PageBackgroundColour{0, 0, 0};
    QColor HyperlinkTextColour{0, 0, 0};
    QColor HyperlinkHoveredTextColour{0, 0, 0};
    QColor HyperlinkVisitedTextColour{0, 0, 0};
    QColor HyperlinkActiveTextColour{0, 0, 0};

    const HTMLPageSettingsControls& ui() const { return m_ui; }
    bool Percentage() const;

    // "r,g,b" and back.
    static QColor ColourFromText(const QString& text);
    static QString ColourText(const QColor& colour);

    ONDR_SAY_MEMBER(WHTMLPageSettings, SayTitle, "Page Settings")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayPixels, "pixels")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayPercentage, "percentage")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayPageCenter, "Horizontally centered")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayPageLeft, "Left")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayPageRight, "Right")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayTiledTopLeft, "Tiled order (starting from top-left)")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayRepeatHorizontal, "Repeat horizontally (starting from top-left)")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayRepeatVertical, "Repeat vertically (starting from top-left)")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayTopLeft, "Top-left")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayTopRight, "Top-right")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayBottomLeft, "Bottom-left")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayBottomRight, "Bottom-right")
    ONDR_SAY_MEMBER(WHTMLPageSettings, SayCenter, "Center (horizontally/vertically)")

public Q_SLOTS:
    void CPageBackgroundColourPreview_Paint(Canvas* control, QPainter& g);
    void CHyperlinkTextColourPreview_Paint(Canvas* control, QPainter& g);
    void CHyperlinkHoveredTextColourPreview_Paint(Canvas* control, QPainter& g);
    void CHyperlinkVisitedTextColourPreview_Paint(Canvas* control, QPainter& g);
    void CHyperlinkActiveTextColourPreview_Paint(Canvas* control, QPainter& g);
    void BBPageBackgroundColour_Action(BevelButton* control);
    void BBHyperlinkTextColour_Action(BevelButton* control);
    void BBHyperlinkHoveredTextColour_Action(BevelButton* control);
    void BBHyperlinkVisitedTextColour_Action(BevelButton* control);
    void BBHyperlinkActiveTextColour_Action(BevelButton* control);
    void BBSave_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);
    bool TFPageWidth_KeyDown(TextField* control, QKeyEvent* event);
    void TFPageWidth_KeyUp(TextField* control, const QString& key);
    void BBPageWidthPlus_Action(BevelButton* control);
    void BBPageWidthMinus_Action(BevelButton* control);
    void PMPageWidthType_Change(PopupMenu* control);
    void PMPageAlignment_Change(PopupMenu* control);
    void PMPageBackgroundPosition_Change(PopupMenu* control);
    void TFPageTitle_TextChange(TextField* control);
    void TFPageBackgroundURL_TextChange(TextField* control);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit WHTMLPageSettings(WCreateHTMLMailing* editor);
    void Changed();
    void ChooseColour(QColor& colour, Canvas* preview);
    static void PaintPreview(Canvas* control, QPainter& g, const QColor& colour);

    HTMLPageSettingsControls m_ui;
    bool m_filling = false;
    bool m_cancelConfirmed = false;
};
