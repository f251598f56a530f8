// Saving what a window shows, for the picture programs (tests/<folder>/<name>_pictures.cpp).
// The target `pictures` runs them in build/pictures/, so a picture is saved into the
// current folder under the name it is given.
#pragma once

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace PictureFile {

// How many colours the picture shows, sampled every step pixels.
inline int Colours(const QImage& picture, int step = 5) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += step)
        for (int x = 0; x < picture.width(); x += step) colours.insert(picture.pixel(x, y));
    return int(colours.size());
}

// Saves the picture as <name>.png into the current folder; false when it is not worth
// looking at (fewer than four colours: a window that did not paint) or was not written.
inline bool Save(const QImage& picture, const QString& name) {
    return Colours(picture) >= 4 && picture.save(QDir::current().filePath(name + QStringLiteral(".png")));
}

inline bool Save(QWidget* widget, const QString& name) { return Save(widget->grab().toImage(), name); }

// The languages every picture program shows its windows in: the rows of its _data
// function, in the column "language" ("" for English).
inline void LanguageRows() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

// The ending of a picture's file name in the language: "" or "_de".
inline QString Suffix(const QString& language) { return language.isEmpty() ? QString() : u'_' + language; }

}  // namespace PictureFile
