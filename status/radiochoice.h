#pragma once

#include <QRadioButton>
#include <initializer_list>
#include <optional>

// A group of radio buttons read and set as one choice: the index of the checked button.

// Checks the button at index, or leaves every button unchecked when index is empty. The
// checked button of an auto-exclusive group refuses to be unchecked, so the exclusion is
// lifted for a moment; the group stays exclusive for the user's clicks.
inline void CheckChoice(std::initializer_list<QRadioButton *> buttons, std::optional<int> index)
{
    for (QRadioButton *button : buttons) {
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
    if (index && *index >= 0 && *index < static_cast<int>(buttons.size()))
        buttons.begin()[*index]->setChecked(true);
}

// The index of the last checked button, or empty when none is.
inline std::optional<int> CheckedChoice(std::initializer_list<QRadioButton *> buttons)
{
    std::optional<int> checked;
    int index = 0;
    for (const QRadioButton *button : buttons) {
        if (button->isChecked())
            checked = index;
        ++index;
    }
    return checked;
}
