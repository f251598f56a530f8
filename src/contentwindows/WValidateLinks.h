#pragma once
// The hyperlink validator: checks links in the background and then lists per link a
// running number, the result (with the status code where the server answered) and the
// link. Closing it stops a running check at once. The content tools show it non-modal
// (one for the program); an owner that shows it as a sheet of its own window (the HTML
// editor's element windows) configures it through Owner.
#include "contenttools/LinkVerification.h"
#include "contenttools/UrlCleanup.h"
#include "contentwindows/FormWindow.h"
#include "contentwindows/ValidateLinksControls.h"
#include "platform/Localized.h"

#include <QPointer>
#include <QTimer>

class WValidateLinks : public FormWindow {
    Q_OBJECT
public:
    // The open validator of the content tools, or a new one.
    static WValidateLinks* instance();

    // Cleans the links up, starts their check and shows the window. A check that still
    // runs is stopped first: the new one replaces it. Returns true.
    bool ShowMe(const QStringList& links);

    // What ShowMe does: cleans up, starts the check and shows the window (over the
    // caller's window when there is one), without waiting for it to close.
    void Open(QWidget* caller, const QStringList& links);

    // The links as given to ShowMe, cleaned up.
    QStringList MyHyperlinks;

    const ValidateLinksControls& ui() const { return m_ui; }
    LinkVerification* ThreadVerifyLinks() const { return m_verification; }
    QTimer* TimerVerifyLinks() const { return m_timer; }
    // The watch timer's tick: shows the wheel while the check runs, the results at its end.
    void TimerVerifyLinks_Action();

    // The verdict colours of the result column.
    static QColor VerdictColour(const QString& verdict);

    ONDR_SAY_MEMBER(WValidateLinks, SayTitle, "Hyperlink Validator")
    ONDR_SAY_MEMBER(WValidateLinks, SayLBResults0, "No.")
    ONDR_SAY_MEMBER(WValidateLinks, SayLBResults1, "Result (status code)")
    ONDR_SAY_MEMBER(WValidateLinks, SayLBResults2, "URL")

public Q_SLOTS:
    void LBLinks_Open(Listbox* control);
    void BBCancelClose_Action(BevelButton* control);
    bool LBLinks_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    bool LBLinks_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int y);
    void PWTaskRunning_Paint(Canvas* control, QPainter& g);

protected:
    using Say = QString (*)(const QString&);
    // What differs between the owners of a validator.
    struct Owner {
        QString objectName;
        // The window title and the headings of the result list, in the owner's texts.
        Say title;
        Say headings[3];
        Qt::WindowFlags buttons;
        LinkVerification::Options check;
        // A sheet: modal over the caller's window (for the whole program without one),
        // and each opening starts with an empty list.
        bool sheet;
        // The table that cleans the links' endings up before they are checked.
        LinkEndings endings;
    };
    // caller: the window a sheet belongs to.
    WValidateLinks(const Owner& owner, QWidget* caller);

    void closeEvent(QCloseEvent* event) override;

private:
    void SetWheelVisible(bool visible);

    Owner m_owner;
    ValidateLinksControls m_ui;
    LinkVerification* m_verification;
    QTimer* m_timer;
    QTimer* m_wheelTurn;
    int m_wheelStep = 0;
};
