/*
 * Includes two Qt headers, one through its module folder, and defines a zero-initialised global
 * integer.
 */
#include <QString>
#include <QtCore/QTimer>
int x;
