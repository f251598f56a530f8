#include "widgets/ApplicationQuit.h"

#include "settings/AppState.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace ApplicationQuit {
namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
std::function<bool()>& QuittingQueryStore() {
    static std::function<bool()> query;
    return query;
}
bool g_unattended = false;
}  // namespace

void SetRequestHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void SetQuittingQuery(std::function<bool()> query) { QuittingQueryStore() = std::move(query); }

bool IsQuitting() { return QuittingQueryStore() && QuittingQueryStore()(); }

void SetUnattended(bool unattended) { g_unattended = unattended; }

bool WithoutQuestions() {
    return g_unattended || App().DataExchange.value(QStringLiteral("ForcedQuit"), false).toBool();
}

void Request() {
    if (Handler()) {
        Handler()();
        return;
    }
    // Queued, so that the window asking for it has finished its handler first.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}
}  // namespace ApplicationQuit
