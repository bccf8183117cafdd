#pragma once

#include <QWidget>

class QTimer;

// The busy indicator: a picture of 8 frames (a ring of dots with one bright dot going round),
// animated while shown. Drawn for 32 x 32 pixels, and in proportion at any other size and pixel
// ratio, so it stays sharp on scaled screens. Its background is transparent.
class BusyPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameCount = 8;
    static constexpr int FrameIntervalMs = 100;

    explicit BusyPicture(QWidget *parent = nullptr);
    void SetAnimated(bool animated);
    bool IsAnimated() const;
    int CurrentFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void nextFrame();

    QTimer *frameTimer = nullptr;
    int frame = 0;
};
