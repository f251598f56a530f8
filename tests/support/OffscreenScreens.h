#pragma once
// The screens a window test program runs on: the offscreen platform reads them from a
// configuration file named in QT_QPA_PLATFORM, which must be set before the application
// is made. Each screen has 96 dpi and no scaling.
#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

class OffscreenScreens {
public:
    // Writes the file for the named screens, the first the primary one, and points the
    // platform at it; IsValid() is false when the file could not be written.
    explicit OffscreenScreens(std::initializer_list<std::pair<const char*, QRect>> screens) {
        QByteArray list;
        for (const auto& [name, rect] : screens) {
            if (!list.isEmpty()) list += ',';
            list += QStringLiteral(R"({"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5, )"
                                   R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
                        .arg(QLatin1String(name))
                        .arg(rect.x())
                        .arg(rect.y())
                        .arg(rect.width())
                        .arg(rect.height())
                        .toUtf8();
        }
        const QString config = m_dir.filePath(QStringLiteral("screens.json"));
        QFile file(config);
        m_valid = m_dir.isValid() && file.open(QIODevice::WriteOnly) &&
                  file.write("{\"screens\": [" + list + "]}") > 0;
        if (m_valid) qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    bool IsValid() const { return m_valid; }

private:
    QTemporaryDir m_dir;  // the file lives while the program runs
    bool m_valid = false;
};
