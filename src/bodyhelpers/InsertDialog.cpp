/*
 * Runs a modal dialog in its own event loop and ends it only through Insert or Cancel. Both write
 * the shared answer first and then close through Close, which sets the flag that closeEvent asks
 * for. Run reports which of the two it was and schedules the deletion, so a dialog object serves
 * for one run only.
 */
#include "bodyhelpers/InsertDialog.h"

#include "contenttools/HtmlSnippets.h"
#include "dialogs/WGenericDialogues.h"
#include "texts/Say1.h"
#include "widgets/ControlMaking.h"
#include "widgets/Controls.h"
#include "widgets/ModalWindows.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

QString& HTMLInsertResult() {
    static QString result;
    return result;
}

InsertDialog::InsertDialog(const QSize& designSize, const QString& objectName, const QString& title)
    : FormWindow(designSize, {}) {
    setObjectName(objectName);
    setWindowTitle(title);
}

bool InsertDialog::Run(QWidget* parent) {
    // The opening: the product in front of the title; the menu bar is the form's.
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    ModalWindows::Within(this, parent);
    if (parent) {
        QWidget* window = parent->window();
        const QPoint centre = window->mapToGlobal(window->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    } else {
        MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), Form()->size()));
    }
    // Had the dialog been ended before this point, exec would show it again and wait for a second
    // answer.
    if (!m_done) exec();
    const bool inserted = m_inserted;
    deleteLater();
    return inserted;
}

bool InsertDialog::CountsHeldToMost(const QList<QLineEdit*>& counts, const QString& headline,
                                    const QString& message) {
    QLineEdit* first = nullptr;
    for (QLineEdit* count : counts) {
        // A count equal to the most passes. The loop goes on after the first hit, so that one note
        // covers every field it had to lower.
        if (HtmlSnippets::LeadingNumber(count->text()) <= HtmlSnippets::kMaxRepeats) continue;
        count->setText(QString::number(HtmlSnippets::kMaxRepeats));
        if (!first) first = count;
    }
    if (!first) return false;
    WGenericOneButtonDialogue::instance()->ShowMe(this, headline, message, Say1::Okay());
    first->setFocus();
    first->selectAll();
    return true;
}

void InsertDialog::Insert(const QString& answer) {
    HTMLInsertResult() = answer;
    m_inserted = true;
    Close();
}

void InsertDialog::Cancel() {
    HTMLInsertResult() = QStringLiteral("Cancel");
    m_inserted = false;
    Close();
}

void InsertDialog::Close() {
    m_done = true;
    // Accepted is passed for Cancel too: Run ignores the code and reads m_inserted. m_done has to
    // be set before this call, or a close event it causes would be ignored.
    done(QDialog::Accepted);
}

void InsertDialog::ClearResultLines(Label* first, Label* second) {
    ControlMaking::SetTextColour(first, QColor(255, 0, 0));
    first->setText(QString());
    ControlMaking::SetTextColour(second, QColor(96, 96, 96));
    second->setText(QString());
}

void InsertDialog::keyPressEvent(QKeyEvent* event) {
    // Handled here because reject is overridden to do nothing, so the dialog class's own Escape
    // handling would not close it. Escape with a modifier goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Cancel();
        return;
    }
    FormWindow::keyPressEvent(event);
}

void InsertDialog::closeEvent(QCloseEvent* event) {
    if (m_done) event->accept();
    else event->ignore();
}
