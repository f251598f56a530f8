#pragma once
// Making controls by hand, one line per control: each helper makes the control on its
// parent with its roster name as objectName and its geometry in the parent's
// coordinates, and sets only what its arguments ask for (everything else keeps the
// control's own defaults). Windows are built from control tables (windowing/
// ControlTable.h) and no window makes its controls with these any more; the font and
// palette changes below serve the table applier and handlers that restyle a control.
//
//   m_line = ControlMaking::Make<MyStaticBasisTools::MyLine>(this, "MyLine1", QRect(20, 34, 410, 1));
//   m_ok = ControlMaking::MakeButton(this, "BBAction1", QRect(20, 123, 260, 22), SayOk(), true,
//                                    QStringLiteral("Button_Login_258x20"));
#include "widgets/Controls.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace ControlMaking {
// A control of class C on parent, named and placed.
template <class C>
C* Make(QWidget* parent, const char* name, const QRect& geometry) {
    auto* control = new C(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// A label showing text (none when empty).
Label* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString());

// A bevel button with its caption (none when empty), a bold caption or not, its face
// picture by artwork name (none when empty) and the caption's indent (negative: the
// button's default indent).
BevelButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                        bool bold = false, const QString& face = QString(), int indent = -1);

// A one-line field for a password: masked, up to 32767 characters, on white.
TextField* MakePasswordField(QWidget* parent, const char* name, const QRect& geometry);

// Changes of one property of a control's font or palette.
void SetBold(QWidget* control, bool bold);
void SetPointSize(QWidget* control, int points);
void SetTextColour(QWidget* control, const QColor& colour);    // the palette's WindowText
void SetBackgroundColour(QWidget* control, const QColor& colour);  // the palette's Base
}  // namespace ControlMaking
