#pragma once
// The HTML mailing editor's page document: a dictionary with the thirteen page
// settings and, under "Element1" … "ElementN" (N = "TotalPageElements"), one element
// dictionary per element whose "ID" is its number. Values are loosely typed: what the
// editor writes may be a number or a Boolean, what a project file gives back is text;
// readers convert (PageValues.h).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace PageDocument {

// The element kinds ("Type").
enum Kind { Headline = 0, Content = 10, Picture = 20, Gallery = 25, Hyperlink = 40, Form = 50, Space = 60, Source = 90 };

// The thirteen page-settings keys and the 63 element keys, in the order of the
// project file's columns.
const QStringList& PageKeys();
const QStringList& ElementKeys();

// The eight kind codes, in the order of the editor's add buttons.
const QList<int>& Kinds();
bool IsKind(int type);
// The keys an element of this kind holds (empty for an unknown kind).
QStringList KindKeys(int type);
// The value a key of this kind takes when such an element is created (an invalid
// QVariant when the kind has no such key). "ID" and "InternalName" are not included.
QVariant CreationDefault(int type, const QString& key);
// The kind's caption in the current language ("Headline", "Web Form", …).
QString KindCaption(int type);

// "Element" followed by the number.
QString ElementKey(int number);

// A fresh page: the thirteen settings with their initial values (the given
// identifier, no title, 100 %, centred, white, no background image, the link
// colours), no element.
QVariantMap NewPage(const QString& identifier);
// A new element of the kind with its creation defaults, "ID" and "InternalName" the
// kind's caption.
QVariantMap NewElement(int type, int id);

// "TotalPageElements" as a number (0 when it is none).
int TotalElements(const QVariantMap& page);
// The page counts as empty while it has no "Element1".
bool IsEmpty(const QVariantMap& page);
// The elements "Element1" … "ElementN" in page order (an absent one is skipped).
QList<QVariantMap> Elements(const QVariantMap& page);
// Appends an element at the end: "Element" + (N + 1), "TotalPageElements" N + 1. The
// element's "ID" is set to its number.
void AppendElement(QVariantMap& page, QVariantMap element);
// Replaces every element entry by the given elements in their order, numbered from 1
// (their "ID" rewritten), and sets "TotalPageElements" to their count.
void Renumber(QVariantMap& page, const QList<QVariantMap>& elements);

// The excerpt of an element's label: the text itself below 81 characters, else its
// first 80 followed by "..."; for a text kind line ends become "¶" and tabs four blanks.
QString LabelExcerpt(const QString& text, bool textKind);

// Every value of the page as text, nested elements included (how a project file
// gives a page back).
QVariantMap AsText(const QVariantMap& page);

}  // namespace PageDocument
