#include "dialogs/WReplaceLanguage.h"

#include "dialogs/WindowForm.h"
#include "platform/gui/EventBinding.h"
#include "settings/AppState.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QPointer>

namespace {
constexpr QSize kDesignSize(450, 165);

// clang-format off
const QList<ControlSpec> kControls = {
    {"LHeadline",             "Label",       "window", QRect(20, 13, 412, 20),   "LT", "WReplaceLanguage.SayHeadline",              "Select a replacement for affected subscriber profiles...", "bold", 0},
    {"STReplacementLanguage", "Label",       "window", QRect(20, 47, 412, 20),   "LT", "WReplaceLanguage.SaySTReplacementLanguage", "Replacement language",                                     "", 1},
    {"PMReplacementLanguage", "PopupMenu",   "window", QRect(20, 68, 412, 22),   "LT", "",                                          "",                                                         "", 2},
    {"BBAction1",             "BevelButton", "window", QRect(20, 123, 267, 22),  "LT", "Say1.Proceed",                              "Proceed",                                                  "systemsize; bold; indent 30; icon Button_Choice_265x20", 3},
    {"BBAction2",             "BevelButton", "window", QRect(299, 123, 133, 22), "LT", "Say1.Cancel",                               "Cancel",                                                   "systemsize; indent 35; icon Button_Cancel_131x20", 4},
    {"MyLine1",               "MyLine",      "window", QRect(20, 34, 410, 1),    "LT", "",                                          "",                                                         "", 5},
};
// clang-format on
}  // namespace

WReplaceLanguage* WReplaceLanguage::instance() {
    static QPointer<WReplaceLanguage> open;
    if (!open || open->m_closed) open = new WReplaceLanguage();
    return open.data();
}

WReplaceLanguage::WReplaceLanguage()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), false)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WReplaceLanguage"));
    ControlTable::Apply(m_controls, kControls);
    ControlTable::ApplyFocusOrder(this);
    m_unbound = EventBinding::Bind(this, m_controls);
}

// With nothing to choose, Proceed cannot name a language: an empty answer would leave
// profiles and scheduled mailings without one.
void WReplaceLanguage::BBAction1_Action(BevelButton* /*control*/) {
    if (PMReplacementLanguage()->currentIndex() < 0) return;
    Answer(PMReplacementLanguage()->currentText());
}

void WReplaceLanguage::BBAction2_Action(BevelButton* /*control*/) { Answer(QStringLiteral("*2")); }

void WReplaceLanguage::Answer(const QVariant& answer) {
    UserInput = answer;
    m_closed = true;
    done(QDialog::Accepted);
}

void WReplaceLanguage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BBAction1()->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog has no close box; Escape means Cancel.
void WReplaceLanguage::reject() { BBAction2()->click(); }

QVariant WReplaceLanguage::ShowMe(QWidget* parent, const QString& label, const QString& title) {
    PopupMenu* popup = PMReplacementLanguage();
    popup->clear();
    bool ok = false;
    for (const DatabaseRow& row :
         App().DBMailingLanguages.Select(QStringLiteral("SELECT Label FROM Languages WHERE Label <> ?"), {label}, &ok))
        popup->addItem(row.Text(QStringLiteral("Label")));
    if (!ok || popup->count() == 0) {
        // Nothing can take the language's place: the deletion cannot go on.
        m_closed = true;
        deleteLater();
        return QStringLiteral("*2");
    }
    popup->setCurrentIndex(0);
    BBAction1()->setEnabled(true);
    setWindowTitle(WindowPlacement::PrefixedTitle(title));
    if (parent) {
        setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    exec();
    m_closed = true;
    const QVariant answer = UserInput;
    deleteLater();
    return answer;
}
