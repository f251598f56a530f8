#pragma once
// Everything the program keeps below its base folder is for its owner's eyes only:
// folders 0700, files 0600.
#include <QString>

namespace FilePermissions {
// Makes every file and folder this process creates from now on private to its owner
// (a file mask of 077). Called once, first thing at start-up.
void RestrictNewFiles();

// Sets one file to 0600 or one folder to 0700; a link is left alone. False when that fails.
bool MakeOwnerOnly(const QString& path);

// Sets root and everything below it (without following links) to owner-only; files
// and folders made by an earlier version, or copied in with other modes, are mended.
// Returns the number of entries that could not be changed.
int MakeTreeOwnerOnly(const QString& root);
}  // namespace FilePermissions
