#pragma once
// The about window: logo, product name and release, the maker's notice, and buttons
// to the maker's web pages, the update window and close. One at most; instance()
// returns the open one (brought to the front by the caller's show) or a new one,
// which is visible from its construction on. "i" logs the product identification,
// Return closes the window.
#include "platform/Localized.h"
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"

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

    GroupBox* GB1() const;
    Canvas* CLogo() const;
    BevelButton* BBVisitWebsite() const;
    BevelButton* BBVisitAssistance() const;
    BevelButton* BBUpdatesCheck() const;
    Label* LHeadline1() const;
    Label* LSoftware() const;
    Label* LText1() const;
    BevelButton* BBClose() const;
    MyStaticBasisTools::MyLine* MyLine1() const;
    Label* LText2() const;
    MyStaticBasisTools::MyLine* MyLine3() const;
    BevelButton* BBVisitAssistance1() const;

    void BBVisitWebsite_Action();
    void BBVisitAssistance_Action();
    void BBVisitAssistance1_Action();
    void BBUpdatesCheck_Action();
    void BBClose_Action();

    static constexpr const char* kProductName = "Ondrelo";
    static constexpr const char* kReleaseIdentifier = "Vedu1988";
    static constexpr const char* kShortProductName = "Ondr";
    static constexpr const char* kReleaseDateStamp = "10012016";

    ONDR_SAY_MEMBER(WAboutMe, SayWindowHeadline, "About Ondrelo")
    ONDR_SAY_MEMBER(WAboutMe, SaySoftwareDetails, "About This Software")
    ONDR_SAY_MEMBER(WAboutMe, SaySoftwareVersion, "Installed version:")
    ONDR_SAY_MEMBER(WAboutMe, SayButtonWebsite, "More")
    ONDR_SAY_MEMBER(WAboutMe, SayButtonAssistance, "Help and Support Center")
    ONDR_SAY_MEMBER(WAboutMe, SayButtonFAQs, "FAQs and How-To Articles")
    ONDR_SAY_MEMBER(WAboutMe, SayButtonCheckUpdates, "Check for Updates...")

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _CreateControls0();
    void Event_Open();
    void PlayWelcomeSound();
    template <class T>
    T* Control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
};
