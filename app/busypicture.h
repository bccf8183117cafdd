#pragma once

#include <QWidget>

// The busy indicator: a 32 x 32 picture of 8 frames, animated while shown.
class BusyPicture : public QWidget {
    Q_OBJECT
public:
    explicit BusyPicture(QWidget *parent = nullptr);
    void SetAnimated(bool animated);
    bool IsAnimated() const;
};
