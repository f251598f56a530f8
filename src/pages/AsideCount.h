#pragma once
// A count over every profile holds the window for a second at a million profiles, so a
// record page's statistics line shows a sign while the count runs aside (or takes what
// the profile page already holds) and the line follows once the count arrives, unless
// another record or a later count has taken the line by then.
#include "pages/RecordPages.h"
#include "database/AsideRead.h"
#include "texts/SayProject.h"

#include <QEventLoop>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace AsideCount {

template <class Counts>
using Read = std::function<std::optional<Counts>(Database&)>;
template <class Counts>
using Done = std::function<void(std::optional<Counts>)>;

// Calls done on context's thread with held when there is one (through the event loop, as a
// read's end comes), otherwise with what read gives on a connection of its own to file.
template <class Counts>
void Then(const Database& file, QObject* context, std::optional<Counts> held, Read<Counts> read, Done<Counts> done) {
    if (held) {
        QMetaObject::invokeMethod(context, [done = std::move(done), held] { done(held); }, Qt::QueuedConnection);
        return;
    }
    AsideRead::Start<Counts>(file, context, std::move(read), std::move(done));
}

// What read gives on a connection of its own to file, waited for with the event loop turning
// (the caller holds its page meanwhile): none when the read failed or a quit ended the wait.
template <class Counts>
std::optional<Counts> Awaited(const Database& file, QObject* context, Read<Counts> read) {
    // Shared with the read's end, which may come after a quit has ended the wait.
    const auto counted = std::make_shared<std::optional<Counts>>();
    QEventLoop wait;
    const QPointer<QEventLoop> waiting(&wait);
    AsideRead::Start<Counts>(file, context, std::move(read), [counted, waiting](std::optional<Counts> counts) {
        *counted = std::move(counts);
        if (waiting) waiting->quit();
    });
    wait.exec();
    return *counted;
}

// Puts the sign into line and returns what shows the counts there once they arrive:
// text of them while shown() still holds and no later count has begun for the line; a
// failed count is logged under operation and leaves the line empty.
template <class Counts>
Done<Counts> IntoLine(QLabel* line, std::function<bool()> shown, QString operation, QString failure,
                      std::function<QString(const Counts&)> text) {
    static quint64 rounds = 0;
    const quint64 round = ++rounds;
    line->setProperty("countRound", round);
    line->setText(SayProject::PleaseWaitDBAccessShort());
    return [line = QPointer<QLabel>(line), round, shown = std::move(shown), operation = std::move(operation),
            failure = std::move(failure), text = std::move(text)](std::optional<Counts> counts) {
        if (!line || line->property("countRound").toULongLong() != round || !shown()) return;
        if (!counts) {
            RecordPages::LogFailure(operation, failure);
            line->clear();
            return;
        }
        line->setText(text(*counts));
    };
}

}  // namespace AsideCount
