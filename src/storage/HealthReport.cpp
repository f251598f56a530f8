/*
 * Turns raw log text into the lines and type marks of a view, counts over that view, and reads and
 * writes the text files around it. ReadLogFile yields the text that BuildLogView takes, and
 * CountSummary is meant for the view text that comes out, not for the raw file. Nothing but the
 * compiled patterns is kept between calls. Failures come back as false, with a code or a reason
 * when the caller passes a place for it.
 */
#include "storage/HealthReport.h"

#include "platform/OwnFiles.h"
#include "storage/MyLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <memory>

namespace HealthReport {
namespace {
// The type word of a well-formed log line begins after "yyyy-MM-dd hh:mm:ss | ".
constexpr int kTypeColumn = 22;

struct Marker {
    const char* marker;  // as searched in a line
    const char* word;    // the type word itself
    EntryType type;
};

// In the order in which a line is tested.
constexpr Marker kMarkers[] = {
    {"| Info", "Info", EntryType::Info},
    {"| Warning", "Warning", EntryType::Warning},
    {"| Error", "Error", EntryType::Error},
};

int CountMatches(const QRegularExpression& pattern, const QString& text) {
    int count = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}
}  // namespace

LogView BuildLogView(const QString& fileText) {
    LogView view;
    view.text.reserve(fileText.size());
    const QStringList lines = fileText.split(u'\n');
    for (QString line : lines) {
        // The '\r' of a CRLF line end goes first, so that the view's lines end in '\n' alone.
        if (line.endsWith(u'\r')) line.chop(1);
        const Marker* found = nullptr;
        int foundAt = -1;
        // The search goes on after a marker was found inside the message, since a later one may
        // still stand in the type column. In "<date and time> | Error | saw | Info", "| Info" is
        // found in the message first; "| Error" then matches at position 20, replaces it and ends
        // the loop.
        for (const Marker& marker : kMarkers) {
            const QString word = QString::fromLatin1(marker.word);
            // The type that stands in the type column decides; otherwise the first
            // marker in test order.
            if (line.mid(kTypeColumn - 2, word.size() + 2) == QLatin1String(marker.marker)) {
                found = &marker;
                foundAt = kTypeColumn;
                break;
            }
            if (!found) {
                const int at = line.indexOf(QLatin1String(marker.marker));
                if (at >= 0) {
                    found = &marker;
                    // Steps over the "| " so that the mark covers the word alone.
                    foundAt = at + 2;
                }
            }
        }
        if (!found) continue;
        TypeMark mark;
        // Must be taken before the line is appended. After one shown line of 40 characters the
        // text holds 41 with its '\n', so a word in the type column starts at 41 + 22 = 63.
        mark.start = int(view.text.size()) + foundAt;
        mark.length = int(qstrlen(found->word));
        mark.type = found->type;
        view.marks.append(mark);
        view.text += line;
        view.text += u'\n';
    }
    return view;
}

LogSummary CountSummary(const QString& viewText) {
    // Inverted greediness makes ".+" take as little as it can, but "$" still carries it to the
    // line's end, so "^.+$" matches once per non-empty line.
    const auto options = QRegularExpression::MultilineOption | QRegularExpression::InvertedGreedinessOption |
                         QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression entries(QStringLiteral("^.+$"), options);
    static const QRegularExpression warnings(QStringLiteral("Warning \\|"), options);
    static const QRegularExpression errors(QStringLiteral("Error \\|"), options);
    LogSummary summary;
    summary.entries = CountMatches(entries, viewText);
    summary.warnings = CountMatches(warnings, viewText);
    summary.errors = CountMatches(errors, viewText);
    return summary;
}

bool ReadLogFile(int index, QString* text, int* errorCode) {
    text->clear();
    int code = 0;
    std::unique_ptr<QFile> file = MyLog::OpenLogFile(index, &code);
    if (!file) {
        // A failure without a code is reported as EIO, so that a caller never sees 0 together with
        // false.
        if (errorCode) *errorCode = code ? code : EIO;
        return false;
    }
    const QByteArray bytes = file->readAll();
    // readAll returns whatever it got even when reading broke off, so only the file's error state
    // tells a whole read from a partial one; partial bytes never reach the caller.
    const bool fine = file->error() == QFileDevice::NoError;
    file->close();
    if (!fine) {
        if (errorCode) *errorCode = EIO;
        return false;
    }
    *text = QString::fromUtf8(bytes);
    if (errorCode) *errorCode = 0;
    return true;
}

QString SuggestedLogCopyName(int logIndex) {
    if (logIndex >= 1 && logIndex <= 3) return QStringLiteral("Ondr.AppLog%1.txt").arg(logIndex);
    return QStringLiteral("Ondr.AppLog.txt");
}

QString ProductLine() { return QStringLiteral("Ondrelo | Vedu1988"); }

bool WriteUtf8TextFile(const QString& path, const QString& text, QString* error) {
    if (OwnFiles::Contains(path)) {
        if (error) *error = QStringLiteral("one of the software's own files; nothing was written");
        return false;
    }
    QSaveFile file(path);
    // Some folders (network shares) refuse the rename trick; write in place there.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // A saved report or log copy is for its owner only, also where an older file was
    // readable by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Buffered data may reach the disk only now, so a full disk can show here although write
    // succeeded.
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace HealthReport
