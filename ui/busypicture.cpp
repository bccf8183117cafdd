/*
 * A busy indicator: while animated, a timer ticks every FrameIntervalMs, and each tick advances
 * the frame modulo FrameCount and asks for a repaint. The paint draws FrameCount dots round the
 * centre, the current one opaque and the ones behind it fainter. SetAnimated starts or stops the
 * timer, and IsAnimated reports whether it runs.
 */
#include "ui/busypicture.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr qreal DrawnSize = 32;
}

BusyPicture::BusyPicture(QWidget *parent) : QWidget(parent), frameTimer(new QTimer(this))
{
    // Clicks pass through to the widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frameTimer->setInterval(FrameIntervalMs);
    connect(frameTimer, &QTimer::timeout, this, &BusyPicture::nextFrame);
}

void BusyPicture::SetAnimated(bool animated)
{
    if (animated)
        frameTimer->start();
    else
        frameTimer->stop();
}

bool BusyPicture::IsAnimated() const { return frameTimer->isActive(); }

int BusyPicture::CurrentFrame() const { return frame; }

void BusyPicture::nextFrame()
{
    frame = (frame + 1) % FrameCount;
    update();
}

void BusyPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    // Drawing units form a 32 by 32 square centred on the origin: a 64 x 48 widget scales x by 2
    // and y by 1.5.
    painter.scale(width() / DrawnSize, height() / DrawnSize);
    painter.setPen(Qt::NoPen);
    const QColor dot(0x2f, 0x6d, 0xa8);
    for (int i = 0; i < FrameCount; ++i) {
        // The dot of the current frame is the brightest; the ones behind it fade out.
        const int age = (frame - i + FrameCount) % FrameCount;
        QColor colour = dot;
        colour.setAlphaF(1.0 - age * 0.11);
        painter.setBrush(colour);
        painter.save();
        painter.rotate(i * 360.0 / FrameCount);
        painter.drawEllipse(QPointF(0, -10.5), 3.2, 3.2);
        painter.restore();
    }
}
