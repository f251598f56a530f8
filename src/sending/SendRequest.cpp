/*
 * Maps each send source to its fixed name, with "Preview" also returned for any other value.
 */
#include "sending/SendRequest.h"

QString SendSourceName(SendSource source) {
    switch (source) {
    case SendSource::Mailing: return QStringLiteral("WMain.TabMailing");
    case SendSource::Archive: return QStringLiteral("WMain.TabArchive");
    case SendSource::Preview: break;
    }
    return QStringLiteral("Preview");
}
