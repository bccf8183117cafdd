#include "ui/panelpicture.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "ui/formcontrols.h"
#include "ui/windowlook.h"

namespace {
// The bar drawn once for each device pixel ratio, so that every panel paints one picture, sharp
// on scaled screens too.
const QPixmap &barPicture(const QSize &size, qreal ratio)
{
    static QPixmap cached;
    if (cached.size() == size * ratio && cached.devicePixelRatio() == ratio)
        return cached;
    cached = QPixmap(size * ratio);
    cached.setDevicePixelRatio(ratio);
    cached.fill(Qt::transparent);
    QPainter painter(&cached);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 2, -1, -2);
    const qreal radius = bar.height() / 2;
    QLinearGradient shade(bar.topLeft(), bar.bottomLeft());
    shade.setColorAt(0.0, QColor(0x4a, 0x5d, 0x72));
    shade.setColorAt(0.5, QColor(0x2c, 0x3b, 0x4c));
    shade.setColorAt(1.0, QColor(0x1d, 0x28, 0x35));
    painter.setPen(QPen(QColor(0x14, 0x1c, 0x26), 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(bar, radius, radius);
    // A faint highlight along the upper edge gives the bar some depth.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bar.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
    return cached;
}
} // namespace

PanelPicture::PanelPicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(401, 45);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelPicture::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, barPicture(size(), devicePixelRatioF()));
}

QLabel *AddPanelText(QWidget *panel, const char *name, const QRect &geometry)
{
    auto *label = AddControl<QLabel>(panel, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = WindowFont(); // the window's family stands for Tahoma where it is missing
    font.setPixelSize(13);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent; font-weight: bold; font-size: 13px;"));
    return label;
}

PicturePanel AddPicturePanel(QWidget *parent, const char *panelName, const QRect &geometry, const char *pictureName,
                             const char *textName, const QRect &textGeometry)
{
    auto *panel = AddControl<QFrame>(parent, panelName, geometry);
    panel->setFrameShape(QFrame::NoFrame);
    auto *picture = new PanelPicture(panel);
    picture->setObjectName(pictureName);
    picture->move(16, 0);
    return {panel, picture, AddPanelText(panel, textName, textGeometry)};
}
