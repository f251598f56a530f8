#pragma once
// The application log: System/AppLog.dat (current) and AppLog1..3.dat (older
// generations). One line per entry: "yyyy-MM-dd hh:mm:ss | Type | message".
#include <QString>
#include <functional>
#include <memory>

class QTextStream;
class QFile;

namespace MyLog {
// Appends one entry. With show set, the message is also brought before the user in
// the fatal-error window (through the handler the windowed program installs).
// Returns false when the log file could not be opened; that failure is never logged.
bool Write(const QString& type, const QString& message, bool show = false);

// Brings a message before the user in the same way as Write with show set, without a
// log line (for a note in the user's language whose English line was logged apart).
void Show(const QString& message);

// Start-up rotation: creates the folder and the four files when missing and shifts
// the generations when the current log holds more than 102400 bytes. A step of the
// shift that fails stops it; the current log is then kept and gets an "Error" line
// naming the step. False when anything failed.
bool Rotate();

// Path of log file 0..3 (any other index: the current log).
QString LogFilePath(int index);

// Opens a log file for reading as UTF-8 text. Returns nullptr when the file is missing
// or unreadable; errorCode then holds the operating system's error code.
std::unique_ptr<QFile> OpenLogFile(int index, int* errorCode = nullptr);

// Installed by the windowed program: shows a message in the fatal-error window.
void SetShowHandler(std::function<void(const QString&)> handler);

constexpr qint64 kRotateAboveBytes = 102400;
}  // namespace MyLog
