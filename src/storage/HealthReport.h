#pragma once
// The log viewer's model, kept free of widgets: which lines of a log file the viewer
// shows, where each entry's type word stands, and the summary counts over what is shown.
// Also the small file helper that the health report's "Save as file..." tasks share.
#include <QList>
#include <QString>

namespace HealthReport {

enum class EntryType { Info, Warning, Error };

// One type word of the view to be shown bold and coloured.
struct TypeMark {
    int start = 0;   // character position in the view text
    int length = 0;  // 4, 7 or 5
    EntryType type = EntryType::Info;
};

struct LogView {
    QString text;            // the shown lines, each ended by '\n'
    QList<TypeMark> marks;   // one per shown line
};

struct LogSummary {
    int entries = 0;
    int warnings = 0;
    int errors = 0;
};

// Builds the view from a log file's whole text. Only lines that carry one of the
// markers "| Info", "| Warning" or "| Error" are shown (continuations of a message that
// spans several lines, blank lines and lines of another form are skipped). A line whose
// message repeats another marker is shown once, coloured by the type that stands in the
// type column.
LogView BuildLogView(const QString& fileText);

// Counts over the view text: entries are non-empty lines; warnings and errors are the
// occurrences of "Warning |" and "Error |" (so a message that quotes one counts again).
LogSummary CountSummary(const QString& viewText);

// Reads log file 0..3 whole as UTF-8. Returns false (and leaves text empty) when the
// file cannot be opened; errorCode then holds the operating system's error code.
bool ReadLogFile(int index, QString* text, int* errorCode = nullptr);

// The name suggested when log file 0..3 is saved: "Ondr.AppLog.txt", "Ondr.AppLog1.txt" ...
QString SuggestedLogCopyName(int logIndex);

// The first header line of every printed or saved sheet.
QString ProductLine();  // "Ondrelo | Vedu1988"

// Writes text as UTF-8 without a byte-order mark, replacing any file of that name.
// The new content goes to a temporary file first, so a failed write leaves an existing
// file as it was. Returns false with a readable reason on failure; a path among the
// program's own files (OwnFiles) is refused so, before anything is written.
bool WriteUtf8TextFile(const QString& path, const QString& text, QString* error = nullptr);

}  // namespace HealthReport
