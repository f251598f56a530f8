#pragma once
// The main window's frame: its size and place, its life-cycle events, the toolbar
// and the one page switch, the re-layout of the width-shared rows on resize, and the
// accessors of the shared menu bar's items. Declared into WMain through the macros
// below; the bodies are in WMainFrame*.cpp, WMainToolbar*.cpp and WMainResize.cpp.
#include "mainwindow/WMainToolbar.h"

#include <QPoint>
#include <QSize>

class QAction;
class QCloseEvent;
class QEnterEvent;
class QEvent;
class QResizeEvent;
class QShowEvent;
class PagePanel;

// The 39 items of the shared menu bar that the window reaches by name, in menu order.
// clang-format off
#define ONDR_WMAIN_MENU_ITEMS(X) \
    X(MailingsMenu) X(MIMailingsNew) X(MIMailingsTemplates) X(MIMailingsSeparator1) \
    X(MIMailingsEditMenu) X(EditUndo) X(MIMailingsEditSeparator1) X(EditCut) X(EditCopy) \
    X(EditPaste) X(MIMailingsEditSeparator2) X(EditSelectAll) X(MIMailingsSeparator2) \
    X(MIMailArchive) X(MIMailingsSeparator3) X(MIAppQuit) \
    X(ProfilesMenu) X(MIProfilesAdd) X(MIProfilesManage) X(MIProfilesSeparator1) X(MIDataExchange) \
    X(ListsMenu) X(MIListsNew) X(MIListsManage) X(MIListsSeparator1) X(MIListsCommandMails) \
    X(LanguagesMenu) X(MILanguagesNew) X(MILanguagesManage) \
    X(AdminMenu) X(MIMyPreferences) X(MIAdminSeparator1) X(MISoftwareHealthReport) \
    X(AssistanceMenu) X(MIAssistanceAbout) X(MIAssistanceUpdates) X(MIAssistanceSeparator1) \
    X(MIAssistanceDocumentation) X(MIAssistanceWebHelp)
// clang-format on

#define ONDR_WMAIN_MENU_ACCESSOR_DECL(Name) QAction* Name() const;

#define ONDR_WMAIN_FRAME_PUBLIC                                                              \
    /* Life cycle. Event_Open runs once, when the window is first shown. */                 \
    void Event_Open();                                                                      \
    void Event_Activate();                                                                  \
    void Event_MouseEnter();                                                                \
    /* true keeps the window open; appQuitting: the close is part of the app's quit. */     \
    bool Event_CancelClose(bool appQuitting);                                               \
    void TimerSetWMainVisibility_Action();                                                  \
    /* Where the window opens on a screen: centred, 40 pixels lower, not clamped. */        \
    static QPoint OpeningPosition(const QSize& screen, const QSize& window);                \
    /* The width-shared rows follow the window's width (both run the same body). */         \
    void Event_Resizing();                                                                  \
    void Event_Resized();                                                                   \
    /* Pages. Every change of the shown page goes through SwitchToolbarItem, so the */      \
    /* marked toolbar button, the page and "CurrentPage" always agree. "TIQuit" asks  */    \
    /* and requests the application's quit; the current page stays.                   */    \
    void SwitchToolbarItem(const QString& itemName);                                        \
    /* Shows page value 0..8 (Start .. Data Exchange) through SwitchToolbarItem. */         \
    void ShowPage(int pageValue);                                                           \
    void TBWMain_Action(const QString& itemName);                                           \
    void PPContents_Open(PagePanel* control);                                               \
    void PPContents_Change(PagePanel* control);                                             \
    /* The items of the window's menu bar, by their names. */                               \
    ONDR_WMAIN_MENU_ITEMS(ONDR_WMAIN_MENU_ACCESSOR_DECL)

#define ONDR_WMAIN_FRAME_PROTECTED                                                           \
    void showEvent(QShowEvent* event) override;                                             \
    void closeEvent(QCloseEvent* event) override;                                           \
    void resizeEvent(QResizeEvent* event) override;                                         \
    void enterEvent(QEnterEvent* event) override;                                           \
    void changeEvent(QEvent* event) override;

#define ONDR_WMAIN_FRAME_PRIVATE                                                             \
    /* Size limits, menu bar, toolbar and timer hooks; run at the end of construction. */   \
    void FrameSetUp();                                                                      \
    /* The marks of the page buttons: only the named one (if any) shows "Selected". */      \
    void MarkToolbarItem(const QString& itemName);                                          \
    /* What showing a page refreshes: Start page statistics, Scheduler state line. */       \
    void RefreshShownPageStatus(int pageValue);                                             \
    void StartHomeScreenStatistics();                                                       \
    void RelayoutToWidth();                                                                 \
    bool m_frameOpened = false;
