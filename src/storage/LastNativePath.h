#pragma once
#include <QString>

// The folder last used in a file dialog (DataExchange "LastNativePath"): dialogs start
// there and hand back what they returned.
QString GetLastNativePath();
// item: the file or folder a dialog returned, empty when it was cancelled.
bool SetLastNativePath(const QString& item);
