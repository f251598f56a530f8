#include "htmleditor/ProjectFile.h"

#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "database/Database.h"
#include "platform/OwnFiles.h"
#include "storage/Identifiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>

namespace ProjectFile {

namespace {
QString Quoted(const QString& name) { return u'"' + name + u'"'; }

QString CreateTable(const QString& table, const QStringList& columns, const QString& primary) {
    QStringList definitions;
    for (const QString& column : columns)
        definitions << Quoted(column) + QStringLiteral(" VARCHAR") +
                           (column == primary ? QStringLiteral(" PRIMARY KEY") : QString());
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + definitions.join(QStringLiteral(", ")) +
           u')';
}

bool EngineFailure(const Database& db, Failure* failure) {
    if (failure) *failure = Failure{true, db.ErrorCode(), db.ErrorMessage()};
    return false;
}

bool FileFailure(const QString& message, Failure* failure) {
    if (failure) *failure = Failure{false, 0, message};
    return false;
}

// Inserts one row with the known keys that the dictionary holds.
bool InsertRow(Database& db, const QString& table, const QStringList& known, const QVariantMap& values) {
    QStringList columns, marks;
    QVariantList params;
    for (const QString& key : known) {
        const auto it = values.constFind(key);
        if (it == values.constEnd()) continue;
        columns << Quoted(key);
        marks << QStringLiteral("?");
        params << PageGeneration::TextOf(*it);
    }
    return db.Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(u',') +
                       QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                   params);
}

// The names of a table's columns that are known keys, in the known keys' order; ok is
// false when the table is missing or cannot be read.
QStringList KnownColumns(Database& db, const QString& table, const QStringList& known, bool* ok) {
    bool ran = false;
    // The table name is one of ours; nothing of the file goes into SQL text.
    const auto rows = db.Select(QStringLiteral("PRAGMA table_info(") + table + u')', {}, &ran);
    *ok = ran && !rows.isEmpty();
    QSet<QString> present;
    for (const DatabaseRow& row : rows) present.insert(row.Text(QStringLiteral("name")));
    QStringList columns;
    for (const QString& key : known)
        if (present.contains(key)) columns << key;
    return columns;
}

QString SelectKnown(const QString& table, const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns) quoted << Quoted(column);
    return QStringLiteral("SELECT ") + quoted.join(u',') + QStringLiteral(" FROM ") + table;
}

bool WholeNumber(const QString& text, int* value) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (ok) *value = number;
    return ok;
}
}  // namespace

QByteArray ProjectKey() {
    // Fixed for every installation, so that a project opens wherever the program runs.
    static const QByteArray key = QByteArrayLiteral("amber harbor lantern meadow quartz willow");
    return key;
}

QString LogLine(const QString& function, const Failure& failure) {
    if (failure.engine) return function + QStringLiteral(": ") + EngineErrorText({failure.code, failure.message});
    return function + QStringLiteral(": ") + failure.message;
}

bool Save(const QString& path, const QVariantMap& page, Failure* failure, const QByteArray& key) {
    if (OwnFiles::Contains(path)) return FileFailure(OwnFiles::RefusalText(path), failure);
    const QFileInfo target(path);
    // The new file is built beside the target, so that the rename stays on one file system.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return FileFailure(QStringLiteral("cannot create a file in ") + QDir::toNativeSeparators(target.absolutePath()),
                           failure);
    const QString temporary = reserve.fileName();
    reserve.close();

    bool written = false;
    {
        Database db;
        // The failure is taken before the transaction's guard rolls it back.
        const auto fail = [&] {
            EngineFailure(db, failure);
            return false;
        };
        written = [&] {
            if (!db.Open(temporary, key, true)) return fail();
            if (!db.Exec(CreateTable(QStringLiteral("PageSettings"), PageDocument::PageKeys(),
                                     PageKey::Identifier)))
                return fail();
            if (!db.Exec(CreateTable(QStringLiteral("Document"), PageDocument::ElementKeys(), PageKey::ID)))
                return fail();
            TransactionGuard transaction(db);
            if (!transaction.Begun()) return fail();
            if (!InsertRow(db, QStringLiteral("PageSettings"), PageDocument::PageKeys(), page)) return fail();
            for (const QVariantMap& element : PageDocument::Elements(page))
                if (!InsertRow(db, QStringLiteral("Document"), PageDocument::ElementKeys(), element)) return fail();
            if (!transaction.Commit()) return fail();
            return true;
        }();
        db.Close();
    }
    if (written && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        written = FileFailure(QStringLiteral("cannot replace ") + QDir::toNativeSeparators(path), failure);
    }
    if (!written) QFile::remove(temporary);
    return written;
}

bool Open(Database& db, const QString& path, Failure* failure, const QByteArray& key) {
    if (!db.Open(path, key)) return EngineFailure(db, failure);
    return true;
}

bool Read(Database& db, QVariantMap* page, Failure* failure) {
    bool ok = false;
    const QStringList settingsColumns = KnownColumns(db, QStringLiteral("PageSettings"), PageDocument::PageKeys(), &ok);
    if (!ok) return db.Error() ? EngineFailure(db, failure) : FileFailure(QStringLiteral("no table PageSettings"), failure);
    const QStringList documentColumns = KnownColumns(db, QStringLiteral("Document"), PageDocument::ElementKeys(), &ok);
    if (!ok) return db.Error() ? EngineFailure(db, failure) : FileFailure(QStringLiteral("no table Document"), failure);
    if (!documentColumns.contains(PageKey::ID) || !documentColumns.contains(PageKey::Type))
        return FileFailure(QStringLiteral("the table Document has no column ID or Type"), failure);

    QVariantMap result = PageDocument::AsText(PageDocument::NewPage(CreateUniqueIdentifier(true, false, false)));
    if (!settingsColumns.isEmpty()) {
        const auto rows = db.Select(SelectKnown(QStringLiteral("PageSettings"), settingsColumns), {}, &ok);
        if (!ok) return EngineFailure(db, failure);
        if (rows.size() != 1)
            return FileFailure(QStringLiteral("%1 rows in the table PageSettings").arg(rows.size()), failure);
        for (int c = 0; c < settingsColumns.size(); ++c) {
            const QVariant value = rows.first().Value(c);
            if (!value.isNull()) result.insert(settingsColumns[c], PageGeneration::TextOf(value));
        }
    } else {
        bool counted = false;
        const QVariant count = db.SelectValue(QStringLiteral("SELECT count(*) FROM PageSettings"), {}, &counted);
        if (!counted) return EngineFailure(db, failure);
        if (count.toLongLong() != 1)
            return FileFailure(QStringLiteral("%1 rows in the table PageSettings").arg(count.toLongLong()), failure);
    }
    int total = 0;
    if (!WholeNumber(result.value(PageKey::TotalPageElements).toString(), &total) || total < 0)
        return FileFailure(QStringLiteral("TotalPageElements is no whole number of 0 or more"), failure);

    const auto rows = db.Select(SelectKnown(QStringLiteral("Document"), documentColumns), {}, &ok);
    if (!ok) return EngineFailure(db, failure);
    if (rows.size() != total)
        return FileFailure(QStringLiteral("TotalPageElements %1, but %2 elements").arg(total).arg(rows.size()), failure);
    QVector<bool> seen(total + 1, false);
    QList<QVariantMap> elements;
    for (const DatabaseRow& row : rows) {
        QVariantMap element;
        for (int c = 0; c < documentColumns.size(); ++c) {
            const QVariant value = row.Value(c);
            if (!value.isNull()) element.insert(documentColumns[c], PageGeneration::TextOf(value));
        }
        int id = 0, type = 0;
        if (!WholeNumber(element.value(PageKey::ID).toString(), &id) || id < 1 || id > total || seen[id])
            return FileFailure(QStringLiteral("element IDs are not 1 to %1").arg(total), failure);
        seen[id] = true;
        if (!WholeNumber(element.value(PageKey::Type).toString(), &type) || !PageDocument::IsKind(type))
            return FileFailure(QStringLiteral("element %1 has an unknown Type").arg(id), failure);
        for (const QString& key : PageDocument::KindKeys(type))
            if (!element.contains(key))
                element.insert(key, key == PageKey::InternalName.View() ? PageDocument::KindCaption(type)
                                                           : PageGeneration::TextOf(PageDocument::CreationDefault(type, key)));
        element.insert(PageKey::ID, QString::number(id));
        element.insert(PageKey::Type, QString::number(type));
        result.insert(PageDocument::ElementKey(id), element);
    }
    result.insert(PageKey::TotalPageElements, QString::number(total));
    *page = result;
    return true;
}

bool Load(const QString& path, QVariantMap* page, Failure* failure) {
    Database db;
    if (!Open(db, path, failure)) return false;
    const bool read = Read(db, page, failure);
    db.Close();
    return read;
}

}  // namespace ProjectFile
