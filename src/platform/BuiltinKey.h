#pragma once
#include <QByteArray>

// The built-in key: encrypts the settings database always, and the data files while
// no system password is set. It is a setting: ONDRELO_BUILTIN_KEY overrides the
// default. Never log or show it.
QByteArray BuiltinKey();
