#pragma once
// Answers every one-button note that shows, as a click on its button does, and keeps its
// headline and message. The click is posted, not timed: the program's timers are held while
// the quit's note shows.
#include "dialogs/WGenericDialogues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStringList>

class NoteAnswerer : public QObject {
public:
    NoteAnswerer() { qApp->installEventFilter(this); }
    ~NoteAnswerer() override { qApp->removeEventFilter(this); }
    QStringList headlines, messages;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* note = qobject_cast<WGenericOneButtonNote*>(watched);
        if (!note || event->type() != QEvent::Show) return false;
        headlines << note->ui().LHeadline->text();
        messages << note->ui().LMessage->text();
        QMetaObject::invokeMethod(note->ui().BBAction, &QAbstractButton::click, Qt::QueuedConnection);
        return false;
    }
};
