#include "dialogs/WReplaceLanguage.h"

#include "dialogs/WSoftwareErrorMessage.h"
#include "dialogs/WindowForm.h"
#include "windowing/WindowBuild.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/SayThreads.h"
#include "widgets/EarlyInput.h"
#include "widgets/ModalWindows.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QPointer>

namespace {
constexpr QSize kDesignSize(450, 148);
}  // namespace

WReplaceLanguage* WReplaceLanguage::instance() {
    return SingleWindow<WReplaceLanguage>::Get([](const WReplaceLanguage& open) { return open.m_closed; },
                                               [] { return new WReplaceLanguage(); });
}

WReplaceLanguage::WReplaceLanguage()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      // It follows the deletion's question, which shows no menus, at the same place.
      m_form(WindowForm::Make(this, kDesignSize, QColor(232, 232, 232), false, WindowForm::Menus::None)),
      m_controls(m_form, kDesignSize) {
    setObjectName(QStringLiteral("WReplaceLanguage"));
    WindowBuild::Build(this, m_controls, m_ui);
    // It follows the deletion's question at the same place: a double click there chooses nothing.
    EarlyInput::Install(this);
}

// With nothing to choose, Proceed cannot name a language: an empty answer would leave
// profiles and scheduled mailings without one.
void WReplaceLanguage::BBAction1_Action(BevelButton* /*control*/) {
    if (m_ui.PMReplacementLanguage->currentIndex() < 0) return;
    Answer(m_ui.PMReplacementLanguage->currentText());
}

void WReplaceLanguage::BBAction2_Action(BevelButton* /*control*/) { Answer(QStringLiteral("*2")); }

void WReplaceLanguage::Answer(const QVariant& answer) {
    UserInput = answer;
    m_closed = true;
    done(QDialog::Accepted);
}

void WReplaceLanguage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_ui.BBAction1->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog has no close box; Escape means Cancel.
void WReplaceLanguage::reject() { m_ui.BBAction2->click(); }

QVariant WReplaceLanguage::ShowMe(QWidget* parent, const QString& label, const QString& title) {
    PopupMenu* popup = m_ui.PMReplacementLanguage;
    popup->clear();
    bool ok = false;
    Database& db = App().DBMailingLanguages;
    for (const DatabaseRow& row : db.Select(QStringLiteral("SELECT Label FROM Languages WHERE Label <> ?"), {label}, &ok))
        popup->addItem(row.Text(QStringLiteral("Label")));
    if (!ok) {
        // The deletion the user just confirmed will not happen: say why instead of
        // answering silently as if cancelled.
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WReplaceLanguage.ShowMe: the languages could not be read: ") +
                         EngineErrorText(db.LastFailure()));
        WSoftwareErrorMessage::instance()->ShowMe(SayThreads::InfoDatabaseError());
    }
    if (!ok || popup->count() == 0) {
        // Nothing can take the language's place: the deletion cannot go on.
        m_closed = true;
        deleteLater();
        return QStringLiteral("*2");
    }
    popup->setCurrentIndex(0);
    m_ui.BBAction1->setEnabled(true);
    setWindowTitle(WindowPlacement::PrefixedTitle(title));
    ModalWindows::Within(this, parent);
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    exec();
    m_closed = true;
    const QVariant answer = UserInput;
    deleteLater();
    return answer;
}
