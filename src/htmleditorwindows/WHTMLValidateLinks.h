#pragma once
// The HTML editor's link validator: the hyperlink validator as a sheet of the element
// window (content, picture, hyperlink, picture gallery) that hands links over; each
// element window has its own. The check runs in the background, at most four requests
// at a time; closing the window at any moment stops it at once.
#include "contentwindows/WValidateLinks.h"

class WHTMLValidateLinks : public WValidateLinks {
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

    // How the checks of new windows run: four requests at a time of 10 seconds each, no
    // request for a link of another scheme (a secure link gets its second attempt, as in
    // every validator). Tests
    // shorten the time-out here.
    static LinkVerification::Options& CheckOptions();

    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayTitle, "Hyperlink Validator")
    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayLBResults0, "No.")
    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayLBResults1, "Result (status code)")
    ONDR_SAY_MEMBER(WHTMLValidateLinks, SayLBResults2, "URL")

private:
    explicit WHTMLValidateLinks(QWidget* caller);
    bool ShowMe(QWidget* caller, const QStringList& links);
};
