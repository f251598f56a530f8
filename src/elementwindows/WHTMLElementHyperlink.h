#pragma once
// The hyperlink element window: a styled link text that leads to a protocol and an
// address, aligned left, centred or right, added to or edited in the page of one HTML
// editor. The link text may mark the linked part with "<link>" and "</link>"; without
// both markers the whole text is the link. Its layout is set in the hyperlink layout
// dialog (the text variant of the element layout dialog).
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementHyperlinkControls.h"
#include "platform/Localized.h"

class StyledTextTools;

class WHTMLElementHyperlink : public ElementWindowWithLinks {
    Q_OBJECT
public:
    // The hyperlink window of the editor (a new one when it has none open).
    static WHTMLElementHyperlink* instance(WCreateHTMLMailing* editor);

    const HTMLElementHyperlinkControls& ui() const { return m_ui; }
    StyledTextTools* Tools() const { return m_tools; }

    // The protocol menu's stored tags, in menu order ("own": the address is the whole target).
    static const QStringList& ProtocolTags();
    // The menu row for a stored protocol: the first whose tag begins it, else 0 ("http://").
    static int ProtocolRow(const QString& stored);
    // The element's label: the kind's caption, ": ", the tag (not for "own") and the
    // address, cut after 80 characters with "...".
    static QString InternalName(const QString& tag, const QString& address);
    // The contextual menu of the link text: the two markers, then the text tools' entries
    // without the list-removal module (its own anchor would nest inside the link).
    static QStringList MenuEntries();
    // The links the link check hands over: tag and address for "http://" and "https://",
    // then a background picture address of more than 8 characters.
    static QStringList LinksToCheck(const QString& tag, const QString& address, const QString& backgroundImage);
    // Those of the form: LinksToCheck on its protocol, address and background picture.
    QStringList GatheredLinks() const override;

    QString SelectedProtocol() const;
    // Whether address and link text are both filled (what the sign shows).
    bool Complete() const override;
    // What choosing a contextual menu entry inserts into the link text.
    void ChooseEntry(const QString& entry);

    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayTitleAdd, "Add Hyperlink")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayTitleEdit, "Edit Hyperlink")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolHTTP, "http://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolHTTPS, "https://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolMailto, "mailto://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolFTP, "ftp://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolFTPS, "ftps://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolSFTP, "sftp://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolSSH, "ssh://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolTelnet, "telnet://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolGopher, "gopher://")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayProtocolCustom, "Custom")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayInfoProtocol,
                    "Choose a protocol from the list or specify a custom one in the link address field.")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayInfoAdjustLayout, "Adjust layout properties of the element.")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayOpeningLinkTag, "Tag used to mark start of linked text (<link>)")
    ONDR_SAY_MEMBER(WHTMLElementHyperlink, SayClosingLinkTag, "Tag used to mark end of linked text (</link>)")

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;

private:
    friend class ElementWindow;
    WHTMLElementLayout* LayoutDialog() override;
    explicit WHTMLElementHyperlink(WCreateHTMLMailing* editor);
    void UpdateSign();

    HTMLElementHyperlinkControls m_ui;
    StyledTextTools* m_tools;
};
