#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <type_traits>

// Creating a form's controls in code, each with its object name, caption and place.

template <typename Control>
Control *AddControl(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

template <typename Control>
Control *AddControl(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *control = AddControl<Control>(parent, name, geometry);
    if constexpr (std::is_base_of_v<QGroupBox, Control>)
        control->setTitle(caption);
    else
        control->setText(caption);
    return control;
}

// A caption sized to its text, as a static text is.
inline QLabel *AddLabel(QWidget *parent, const char *name, const QString &caption, const QPoint &at)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

// Return and Enter click a focused push button of the window, as Space does; Qt does so by
// itself only in dialogs.
inline void LetEnterClickButtons(QWidget *window)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->setAutoDefault(true);
}
