#pragma once
// The folder question of a window that saves files into a folder of the user's choice:
// the system's folder dialog, unless a test put its own answer in its place.
#include <QString>
#include <functional>

class QWidget;

class FolderChoice {
public:
    // Asks for a folder, starting in start: the chosen folder, "" when cancelled.
    using Chooser = std::function<QString(QWidget* parent, const QString& start)>;

    // An empty chooser brings the system's dialog back.
    void Set(Chooser chooser) { m_chooser = std::move(chooser); }
    QString operator()(QWidget* parent, const QString& start) const;

private:
    Chooser m_chooser;
};
