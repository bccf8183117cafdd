#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <utility>

// Hands the keys a control's handler reacts to, as the virtual-key codes it knows, to the
// handler; keyOf gives 0 for the keys it does not. The control itself sees them too, or not.
class KeyDownFilter : public QObject {
public:
    enum class Control { SeesKey, DoesNotSeeKey };

    KeyDownFilter(QObject *parent, std::function<int(int qtKey)> keyOf, std::function<void(int key)> onKeyDown,
                  Control control)
        : QObject(parent), keyOf(std::move(keyOf)), onKeyDown(std::move(onKeyDown)), control(control)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (const int key = keyOf(static_cast<QKeyEvent *>(event)->key())) {
                onKeyDown(key);
                if (control == Control::DoesNotSeeKey)
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<int(int)> keyOf;
    std::function<void(int)> onKeyDown;
    Control control;
};
