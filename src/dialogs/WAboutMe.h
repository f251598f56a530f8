#pragma once
// The about window: logo, product name and release, the maker's notice, and buttons
// to the maker's web pages, the update window and close. One at most; instance()
// returns the open one (brought to the front by the caller's show) or a new one,
// which is visible from its construction on. "i" logs the product identification,
// Return closes the window.
#include "dialogs/AboutMeControls.h"
#include "platform/Localized.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class WAboutMe : public QWidget {
    Q_OBJECT
public:
    static WAboutMe* instance();
    WAboutMe();

    // Opens a web page; by default through the operating system's browser.
    static std::function<void(const QUrl&)> UrlOpener;
    // Shows the update window (the open one, or a new one); set by the update code.
    static std::function<void()> UpdatesCheckOpener;

    // The maker's web site: the setting "MakerWebsiteHost", or the built-in host.
    static QString MakerHost();
    static QUrl MakerPage(const QString& path);

    const AboutMeControls& ui() const { return m_ui; }

    static constexpr const char* kProductName = "Ondrelo";
    static constexpr const char* kReleaseIdentifier = "Vedu1988";
    static constexpr const char* kShortProductName = "Ondr";
    static constexpr const char* kReleaseDateStamp = "10012016";

    ONDR_SAY_MEMBER(WAboutMe, SayWindowHeadline, "About Ondrelo")
    ONDR_SAY_MEMBER(WAboutMe, SaySoftwareVersion, "Installed version:")
    ONDR_SAY_MEMBER(WAboutMe, SayButtonWebsite, "More")
    ONDR_SAY_MEMBER(WAboutMe, SayButtonCheckUpdates, "Check for Updates...")

public Q_SLOTS:
    // The buttons open the maker's pages and the update window, or close the window.
    void BBVisitWebsite_Action(BevelButton* control);
    void BBVisitAssistance_Action(BevelButton* control);
    void BBVisitAssistance1_Action(BevelButton* control);
    void BBUpdatesCheck_Action(BevelButton* control);
    void BBClose_Action(BevelButton* control);
    // The logo leads to the product page, the maker's notice to the maker's home page;
    // both behave as links.
    void CLogo_MouseEnter(Canvas* control);
    void CLogo_MouseExit(Canvas* control);
    bool CLogo_MouseDown(Canvas* control, int x, int y);
    void CLogo_MouseUp(Canvas* control, int x, int y);
    void LText2_MouseEnter(Label* control);
    void LText2_MouseExit(Label* control);
    bool LText2_MouseDown(Label* control, int x, int y);
    void LText2_MouseUp(Label* control, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Event_Open();
    void PlayWelcomeSound();

    ControlRegistry m_controls;
    AboutMeControls m_ui;
};
