/*
 * Looks up a PagePanel by name; the call's spacing and line break don't change its meaning.
 */
#include <QWidget>

void Planted(QWidget* window) {
    auto* pages = m_controls . Find
        < PagePanel > (QStringLiteral("PPContents"));
}
