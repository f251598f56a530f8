#pragma once
// The settings database System/AppSettings.db (table Configuration), always
// encrypted with the built-in key. Each operation opens and closes its own connection.
#include "app/AppState.h"

namespace MyIdentity {
bool DatabaseCreate();
bool ConfigLoad();
bool ConfigSave(bool silent);
bool ConfigReset();
Dictionary ConfigRead();
}  // namespace MyIdentity
