#pragma once
// Removes from the end of each link the characters that followed it where it was
// found: a quote and angle bracket of an HTML attribute, a closing bracket, the
// semicolon of a script line, a sentence's full stop. One fixed pass of end tests per
// entry; the beginning and the inside of a link, white space, empty entries and
// duplicates are left alone, and no entry is added or removed.
#include <QStringList>

// The two validators keep tables of their own that differ in one test: the pages'
// validator tests "}" twice and never "{", the HTML editor's tests "}" and "{" once each
// (a link of the editor ending in "}}" keeps one brace, one ending in "{" loses it).
enum class LinkEndings { Pages, HtmlEditor };

// Rewrites the entries in place with the given table; always returns true.
bool ClearUpURLs(QStringList& links, LinkEndings endings = LinkEndings::Pages);
