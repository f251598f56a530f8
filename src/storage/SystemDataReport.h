#pragma once
// The system data report of the software health report: a plain-text summary of the
// installation that the user hands to customer service. Built here from collected
// facts, without widgets; the window adds the facts that need a screen (screens, sound)
// and shows the pieces with the headers highlighted.
//
// Secrets never reach the report: mail passwords, and every environment variable,
// setting or custom mail header whose name contains PASS, SECRET, TOKEN or KEY, are
// written as eight asterisks (nothing when empty).
#include "settings/AppState.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace SystemDataReport {

struct ScreenFacts {
    int width = 0;
    int height = 0;
    int depth = 0;
};

struct InterfaceFacts {
    QString ip;
    QString mac;
    QString mask;
};

struct Facts {
    QDateTime now;
    QString operatingSystem;
    QString programName;
    qint64 programSize = 0;
    QString programPath;  // in the operating system's notation
    QList<ScreenFacts> screens;
    bool soundOk = false;
    // CheckNetworkConnectivity(true); none while the window's check (its ping) is under way.
    std::optional<int> wanCode;
    QList<InterfaceFacts> interfaces;
    Dictionary settings;
    bool logReadable = false;
    QString logTail;   // the last characters of the current log
    int logErrorCode = 0;
    QList<QPair<QString, QString>> environment;  // name, value in the process's order
};

// One run of report text; headers are shown bold in the header colour.
struct Piece {
    QString text;
    bool header = false;
};

constexpr int kLogTailCharacters = 2000;
// A setting's value as the report writes it: booleans as True/False, then masked by the
// rule that every shown or saved setting follows (SecretMasking::SettingText).
QString SettingText(const QString& key, const QVariant& value);

// The last kLogTailCharacters characters of text (all of it when shorter), never
// starting in the middle of a character.
QString Tail(const QString& text);

// Collects every fact that needs no screen and no wait: date and time, operating system,
// program file, interfaces, settings (App().ConfigDetails), log tail, environment. The
// reachability, whose ping takes up to 2.5 s, is the caller's (NetworkCheck).
Facts CollectFacts();
// The network section's first line; while the check is under way "WAN: Checking...".
QString WanLine(const std::optional<int>& code);

QList<Piece> Build(const Facts& facts);
QString PlainText(const QList<Piece>& pieces);

// "Ondr.SystemData.txt"
QString SuggestedFileName();

}  // namespace SystemDataReport
