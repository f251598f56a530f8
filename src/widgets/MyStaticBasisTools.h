#pragma once
// The separator line and the flat progress bar that windows place like any control.
#include <QColor>
#include <QTimer>
#include <QWidget>

namespace MyStaticBasisTools {

// A separator line. Colour 000000 stands for "not set" and becomes A0A0A0 at the
// first paint, so black is never drawn. A horizontal line keeps its control exactly
// Thickness pixels high; any Direction other than "Horizontal"/"Vertical" draws nothing.
class MyLine : public QWidget {
    Q_OBJECT
public:
    explicit MyLine(QWidget* parent = nullptr);

    QColor Colour = QColor(0, 0, 0);
    int Thickness = 1;
    QString Direction = QStringLiteral("Horizontal");

    // Applies a change of Thickness or Direction to the control's height at once
    // (it is applied at the next paint in any case).
    void Apply();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FitHeight();
};

// A flat progress bar: the filled part is Value of Maximum; Maximum 0 shows a 40-pixel
// block running from left to right. A 10 ms heartbeat repaints it for its whole life,
// so changes of the public values show without any call.
class MyProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit MyProgressBar(QWidget* parent = nullptr);

    int Maximum = 100;
    int Value = 0;
    QColor BackgroundColour = QColor(0xE8, 0xE8, 0xE8);
    QColor ForegroundColour = QColor(0xFF, 0xD8, 0x58);

    // Width of the filled part for Value of Maximum on a bar `width` pixels wide,
    // computed step by step in double precision and rounded up; never above width.
    static int FilledWidth(int value, int maximum, int width);

    int BarCurrentPosition() const { return m_barCurrentPosition; }
    int XRunningPosition() const { return m_xRunningPosition; }
    const QTimer& TimerHeartbeat() const { return m_timerHeartbeat; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Heartbeat();

    QTimer m_timerHeartbeat;
    int m_barCurrentPosition = 0;
    int m_xRunningPosition = 0;
};

}  // namespace MyStaticBasisTools
