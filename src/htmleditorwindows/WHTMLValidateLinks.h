#pragma once
// The HTML editor's link validator: tests the links that an element window (content,
// picture, hyperlink, picture gallery) hands over and lists per link a running number,
// the result (with the status code where the server answered) and the link. Shown
// window-modal over the element window that asked; each element window has its own.
// The check runs in the background, at most four requests at a time; closing the
// window at any moment stops it at once.
#include "contenttools/LinkVerification.h"
#include "contentwindows/FormWindow.h"
#include "contentwindows/ValidateLinksControls.h"
#include "platform/Localized.h"

#include <QPointer>
#include <QTimer>

class WHTMLValidateLinks : public FormWindow {
    Q_OBJECT
public:
    // The validator open over the given element window, or a new one for it (never the
    // one open over another element window).
    static WHTMLValidateLinks* instance(QWidget* caller);

    // The entry points of the content, picture, hyperlink and picture gallery element
    // windows: each cleans the links up, starts their check, shows the window over the
    // caller and returns true once it has closed.
    bool ShowMe1(QWidget* contentElement, const QStringList& links) { return ShowMe(contentElement, links); }
    bool ShowMe2(QWidget* pictureElement, const QStringList& links) { return ShowMe(pictureElement, links); }
    bool ShowMe3(QWidget* hyperlinkElement, const QStringList& links) { return ShowMe(hyperlinkElement, links); }
    bool ShowMe4(QWidget* galleryElement, const QStringList& links) { return ShowMe(galleryElement, links); }

    // What the entry points do before they wait: cleans up, starts the check and shows
    // the window over the caller, without waiting for it to close.
    void Open(QWidget* caller, const QStringList& links);

    // The links as handed over, cleaned up.
    QStringList MyHyperlinks;

    const ValidateLinksControls& ui() const { return m_ui; }
    LinkVerification* ThreadVerifyLinks() const { return m_verification; }
    QTimer* TimerVerifyLinks() const { return m_timer; }
    // The watch timer's tick: shows the wheel while the check runs, the results at its end.
    void TimerVerifyLinks_Action();

    // How the checks of new windows run: four requests at a time of 10 seconds each, a
    // second attempt for a secure link, no request for a link of another scheme. Tests
    // shorten the time-out here.
    static LinkVerification::Options& CheckOptions();

    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayTitle, "Hyperlink Validator")
    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayLBResults0, "No.")
    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayLBResults1, "Result (status code)")
    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayLBResults2, "URL")

public Q_SLOTS:
    void LBLinks_Open(Listbox* control);
    void BBCancelClose_Action(BevelButton* control);
    bool LBLinks_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool LBLinks_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int y);
    void PWTaskRunning_Paint(Canvas* control, QPainter& g);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit WHTMLValidateLinks(QWidget* caller);
    bool ShowMe(QWidget* caller, const QStringList& links);
    void SetWheelVisible(bool visible);

    ValidateLinksControls m_ui;
    LinkVerification* m_verification;
    QTimer* m_timer;
    QTimer* m_wheelTurn;
    int m_wheelStep = 0;
};
