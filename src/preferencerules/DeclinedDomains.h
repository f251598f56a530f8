#pragma once
// The stored form of the declined mail domains: one text, the entries joined by one
// tab character, in the order they were added, each exactly as typed.
#include <QString>
#include <QStringList>

namespace DeclinedDomains {
// The entries of a stored value. Empty pieces (two tabs in a row, a tab at either end,
// as an edited or imported settings file may hold) are dropped: an empty entry would
// be part of every sender's domain, so the self-service check would refuse them all.
QStringList Entries(const QString& value);
// The value that stores the entries; empty entries are left out.
QString Value(const QStringList& entries);
}  // namespace DeclinedDomains
