#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <type_traits>

#include "ui/windowlook.h"

// Creating a form's controls in code, each with its object name, caption and place. The place is
// the design's, in proportion to the window's font (DesignScale).

template <typename Control>
Control *AddControl(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(Scaled(geometry, DesignScale(parent)));
    return control;
}

// A caption that needs more room than the design's place grows its control (GrowToCaption).
template <typename Control>
Control *AddControl(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *control = AddControl<Control>(parent, name, geometry);
    if constexpr (std::is_base_of_v<QGroupBox, Control>)
        control->setTitle(caption);
    else
        control->setText(caption);
    GrowToCaption(control);
    return control;
}

// A control with its caption, which is the control's buddy: the caption's Alt key reaches the
// control, and a screen reader names the control by it. The caption has the given place and size.
template <typename Control>
Control *AddCaptioned(QWidget *parent, QLabel *&caption, const char *captionName, const QString &text,
                      const QRect &captionGeometry, const char *name, const QRect &geometry)
{
    caption = AddControl<QLabel>(parent, captionName, text, captionGeometry);
    auto *control = AddControl<Control>(parent, name, geometry);
    caption->setBuddy(control);
    return control;
}

// The same with the caption at captionAt (scaled as a place is), sized to its text as a static
// text is.
template <typename Control>
Control *AddCaptioned(QWidget *parent, QLabel *&caption, const char *captionName, const QString &text,
                      const QPoint &captionAt, const char *name, const QRect &geometry)
{
    auto *control =
        AddCaptioned<Control>(parent, caption, captionName, text, QRect(captionAt, QSize()), name, geometry);
    caption->adjustSize();
    return control;
}

// Return and Enter click a focused push button of the window, as Space does; Qt does so by
// itself only in dialogs.
inline void LetEnterClickButtons(QWidget *window)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->setAutoDefault(true);
}
