// Controls whose horizontal place anchors cannot express follow the window's width
// here: the Start page's buttons and statistics box stay centred, and the labelled
// fields of the User profiles form and of the Scheduler form share the width in fixed
// proportions. Only Left and Width are touched; vertical places stay with the anchors.
#include "mainwindow/WMain.h"

#include "windowing/Anchors.h"

#include <QResizeEvent>
#include <QSet>

#include <cmath>

namespace {
constexpr int kGap = 12;

// Shares of the rows' widths: the designed widths at 950 divided by the row's base there.
constexpr double kShareEMail = 41.8764;
constexpr double kShareSalutation = 11.4416;
constexpr double kShareName = 23.341;
constexpr double kShareCustom = 33.1897;
constexpr double kShareMailingList = 37.7358;
constexpr double kShareSubject = 62.2642;

int Pixels(double value) { return int(std::lround(value)); }
int Share(int base, double percent) { return Pixels(base * percent / 100.0); }

// Left and Width in window coordinates, read and written as the rules state them. A
// write also moves the control's anchor, so a later resize of its parent keeps it.
class Horizontal {
public:
    explicit Horizontal(QWidget* window) : m_window(window) {}

    int Left(const QWidget* c) const { return c->x() + Offset(c); }
    int Width(const QWidget* c) const { return c->width(); }
    void SetLeft(QWidget* c, int left) const { Set(c, left - Offset(c), c->width()); }
    void SetWidth(QWidget* c, int width) const { Set(c, c->x(), width); }

private:
    int Offset(const QWidget* c) const { return c->parentWidget()->mapTo(m_window, QPoint(0, 0)).x(); }
    static void Set(QWidget* c, int x, int width) {
        const QRect target(x, c->y(), width, c->height());
        if (target == c->geometry()) return;
        Anchors::Place(c, target, Anchors::LocksOf(c));
    }
    QWidget* m_window;
};
}  // namespace

void WMain::Event_Resizing() { RelayoutToWidth(); }

void WMain::Event_Resized() { RelayoutToWidth(); }

void WMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void WMain::RelayoutToWidth() {
    QWidget* const start[] = {m_ui.Tab1BBMailings, m_ui.Tab1BBUsers, m_ui.Tab1BBTemplates, m_ui.Tab1BBRemoteListManagement,
                              m_ui.Tab1Rectangle2};
    QWidget* const profileLabels[] = {m_ui.Tab3STRecordEMail,   m_ui.Tab3STRecordSalutation, m_ui.Tab3STRecordFirstName,
                                      m_ui.Tab3STRecordLastName, m_ui.Tab3STRecordCustom1,    m_ui.Tab3STRecordCustom2,
                                      m_ui.Tab3STRecordCustom3,  m_ui.Tab3STRecordCustom4,    m_ui.Tab3STRecordCustom5,
                                      m_ui.Tab3STRecordCustom6};
    QWidget* const profileFields[] = {m_ui.Tab3TFRecordEMail,   m_ui.Tab3TFRecordSalutation, m_ui.Tab3TFRecordFirstName,
                                      m_ui.Tab3TFRecordLastName, m_ui.Tab3TFRecordCustom1,    m_ui.Tab3TFRecordCustom2,
                                      m_ui.Tab3TFRecordCustom3,  m_ui.Tab3TFRecordCustom4,    m_ui.Tab3TFRecordCustom5,
                                      m_ui.Tab3TFRecordCustom6};
    QWidget* const scheduler[] = {m_ui.Tab8STMailingList, m_ui.Tab8PMMailingList, m_ui.Tab8STRecordSubject,
                                  m_ui.Tab8TFRecordSubject};
    QList<QWidget*> all;
    for (QWidget* c : start) all << c;
    for (QWidget* c : profileLabels) all << c;
    for (QWidget* c : profileFields) all << c;
    for (QWidget* c : scheduler) all << c;
    for (QWidget* c : std::as_const(all))
        if (!c || !c->parentWidget()) return;  // not made yet: the window is still being built

    // Bring every anchored control up to its parent's present size first (a hidden page
    // gets its resize only when shown), so that rewritten anchors measure from there.
    QSet<QWidget*> parents;
    for (QWidget* c : std::as_const(all)) parents.insert(c->parentWidget());
    for (QWidget* parent : std::as_const(parents)) Anchors::Apply(parent);

    const Horizontal h(this);
    const int w = width();
    const double half = w / 2.0;

    // Start page: centred on the window's middle.
    h.SetLeft(m_ui.Tab1BBUsers, Pixels(half - 100));
    h.SetLeft(m_ui.Tab1BBMailings, h.Left(m_ui.Tab1BBUsers) - h.Width(m_ui.Tab1BBMailings) - kGap);
    h.SetLeft(m_ui.Tab1BBTemplates, h.Left(m_ui.Tab1BBUsers) + h.Width(m_ui.Tab1BBUsers) + kGap);
    h.SetLeft(m_ui.Tab1BBRemoteListManagement, Pixels(half - 312));
    {
        // The statistics labels keep their place inside the box; they move with it when
        // they are its children, and are moved along here otherwise.
        Rectangle* box = m_ui.Tab1Rectangle2;
        const int before = h.Left(box);
        h.SetLeft(box, Pixels(half - 455));
        const int shift = h.Left(box) - before;
        for (QWidget* label : {static_cast<QWidget*>(m_ui.Tab1STOverallStatistics2),
                               static_cast<QWidget*>(m_ui.Tab1STOverallStatistics3)})
            if (shift != 0 && label && !box->isAncestorOf(label)) h.SetLeft(label, h.Left(label) + shift);
    }

    // User profiles page, first row: e-mail, salutation, first name, last name.
    const int a = w - 76;
    auto pair = [&h](QWidget* label, QWidget* field, int width) {
        h.SetWidth(label, width);
        h.SetWidth(field, h.Width(label));
    };
    pair(m_ui.Tab3STRecordEMail, m_ui.Tab3TFRecordEMail, Share(a, kShareEMail));
    pair(m_ui.Tab3STRecordSalutation, m_ui.Tab3TFRecordSalutation, Share(a, kShareSalutation));
    const int salutationLeft = 20 + h.Width(m_ui.Tab3STRecordEMail) + kGap;
    h.SetLeft(m_ui.Tab3STRecordSalutation, salutationLeft);
    h.SetLeft(m_ui.Tab3TFRecordSalutation, salutationLeft);
    auto follow = [&h](QWidget* label, QWidget* field, QWidget* labelBefore, QWidget* fieldBefore) {
        h.SetLeft(label, h.Left(labelBefore) + h.Width(labelBefore) + kGap);
        h.SetLeft(field, h.Left(fieldBefore) + h.Width(fieldBefore) + kGap);
    };
    pair(m_ui.Tab3STRecordFirstName, m_ui.Tab3TFRecordFirstName, Share(a, kShareName));
    follow(m_ui.Tab3STRecordFirstName, m_ui.Tab3TFRecordFirstName, m_ui.Tab3STRecordSalutation, m_ui.Tab3TFRecordSalutation);
    follow(m_ui.Tab3STRecordLastName, m_ui.Tab3TFRecordLastName, m_ui.Tab3STRecordFirstName, m_ui.Tab3TFRecordFirstName);
    // The last name takes what is left up to the right margin: four rounded shares can add
    // up to a pixel more than the row has.
    pair(m_ui.Tab3STRecordLastName, m_ui.Tab3TFRecordLastName, w - 20 - h.Left(m_ui.Tab3TFRecordLastName));

    // User profiles page, custom fields: two rows of three from Left 444.
    const int b = w - 486;
    for (int row = 0; row < 2; ++row) {
        QWidget* const* labels = profileLabels + 4 + 3 * row;
        QWidget* const* fields = profileFields + 4 + 3 * row;
        for (int i = 0; i < 3; ++i) pair(labels[i], fields[i], Share(b, kShareCustom));
        const int secondLeft = 444 + h.Width(labels[0]) + kGap;
        h.SetLeft(labels[1], secondLeft);
        h.SetLeft(fields[1], 444 + h.Width(fields[0]) + kGap);
        follow(labels[2], fields[2], labels[1], fields[1]);
    }

    // Scheduler page: mailing list and subject between the pop-up menus and the date.
    const int c = w - 685;
    pair(m_ui.Tab8STMailingList, m_ui.Tab8PMMailingList, Share(c, kShareMailingList));
    pair(m_ui.Tab8STRecordSubject, m_ui.Tab8TFRecordSubject, Share(c, kShareSubject));
    follow(m_ui.Tab8STRecordSubject, m_ui.Tab8TFRecordSubject, m_ui.Tab8STMailingList, m_ui.Tab8PMMailingList);
}
