#pragma once
// What the activity window's test and its pictures share: an owner that stands in for
// the main window, with a real communication dictionary for each task type that reports
// through one and the progress of the typed ones; the mouse entering a window; and
// closing every activity window after a test.
#include "activity/WThreadInformation.h"
#include "platform/EngineStatus.h"
#include "texts/Say1.h"
#include "widgets/ApplicationQuit.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

inline const QStringList kTaskTypes = {ActivityTaskType::SendMailing, ActivityTaskType::SelfService,
                                       ActivityTaskType::DataExchange, ActivityTaskType::QueueSpecialMails};

// The state a task of the type stands in while it runs (the number 100 for every type).
inline EngineStatus Running(const QString& type) {
    if (type == ActivityTaskType::SelfService) return EngineStatus::ReadingCommandMails;
    if (type == ActivityTaskType::DataExchange) return EngineStatus::ChoosingImportFile;
    if (type == ActivityTaskType::QueueSpecialMails) return EngineStatus::MailsQueued;
    return EngineStatus::PreparingMailing;
}

// The owner's side: a fresh dictionary for each task type that reports through one, the
// cancellations of the typed ones, the self-service run's start and state, and a count
// of socket stops.
struct StandInOwner {
    QHash<QString, SharedDictionary> dictionaries;
    QSet<QString> typedCancellations;
    bool selfServiceAutomatic = false;
    EngineStatus selfServiceStatus = EngineStatus::ReadingCommandMails;
    int socketStops = 0;
    std::function<void()> stopSocket;

    static bool Typed(const QString& type) {
        return type == ActivityTaskType::SendMailing || type == ActivityTaskType::SelfService ||
               type == ActivityTaskType::QueueSpecialMails;
    }
    StandInOwner() {
        for (const QString& type : kTaskTypes) {
            if (Typed(type)) continue;
            dictionaries.insert(type, std::make_shared<Dictionary>());
            SetStatus(*dictionaries[type], Running(type));
        }
    }
    bool CancelMarked(const QString& type) const {
        return Typed(type) ? typedCancellations.contains(type)
                           : dictionaries[type]->value(QStringLiteral("UserCancellationRequest")).toBool();
    }
    ActivityLinks Links() {
        ActivityLinks links;
        links.Communication = [this](const QString& type) { return dictionaries.value(type); };
        links.CancelRun = [this](const QString& type) {
            if (!Typed(type)) return false;
            typedCancellations.insert(type);
            return true;
        };
        links.SelfServiceState = [this] {
            return std::optional(SelfServiceRunState{selfServiceAutomatic, selfServiceStatus == EngineStatus::Finished});
        };
        links.StopMailingSocket = [this] {
            ++socketStops;
            if (stopSocket) stopSocket();
        };
        return links;
    }
    // The watch timer's end state.
    static void End(WThreadInformation* window, bool success) {
        window->SetStatusColour(success ? QColor(0, 153, 114) : QColor(255, 0, 0));
        window->ui().PBTask->Maximum = 100;
        window->ui().PBTask->Value = success ? 100 : 0;
        window->ui().BBCancelThread->setEnabled(true);
        window->ui().BBCancelThread->setText(Say1::Close());
    }
};

// The mouse enters the window (a parked window rises).
inline void SendEnter(QWidget* window) {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(window->x() + 10, window->y() + 10));
    QCoreApplication::sendEvent(window, &enter);
}

// Closes every activity window, running tasks' included, and deletes them.
inline void CloseActivityWindows() {
    ApplicationQuit::SetQuittingQuery([] { return true; });
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<WThreadInformation*>(w)) w->close();
    ApplicationQuit::SetQuittingQuery({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
