#include "ui/panelpicture.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include "ui/formcontrols.h"
#include "ui/windowlook.h"

namespace {
constexpr int DesignTextPixels = 13;

// The bar drawn once for each size and device pixel ratio, so that the panels of one size paint
// one picture, sharp on scaled screens too.
QPixmap barPicture(const QSize &size, qreal ratio)
{
    const QString key = QStringLiteral("tepidora-panel-bar-%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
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
    painter.end();
    QPixmapCache::insert(key, cached);
    return cached;
}

// The text drawn over a panel's picture: white bold text, 13 pixels high in the design's font,
// vertically centred, that the application's style leaves alone. Plain text, so that what a
// thermostat reports is shown exactly as received, never read as markup.
QLabel *addPanelText(QWidget *panel, const char *name, const QRect &geometry)
{
    auto *label = AddControl<QLabel>(panel, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int pixels = Scaled(DesignTextPixels, DesignScale(panel));
    QFont font = WindowFont(); // the window's family stands for Tahoma where it is missing
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(white);
    return label;
}
} // namespace

PanelPicture::PanelPicture(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void PanelPicture::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, barPicture(size(), devicePixelRatioF()));
}

PicturePanel AddPicturePanel(QWidget *parent, const char *panelName, const QRect &geometry, const char *pictureName,
                             const char *textName, const QRect &textGeometry)
{
    auto *panel = AddControl<QFrame>(parent, panelName, geometry);
    panel->setFrameShape(QFrame::NoFrame);
    auto *picture = AddControl<PanelPicture>(panel, pictureName, {16, 0, 401, 45});
    return {panel, picture, addPanelText(panel, textName, textGeometry)};
}

void WidenForText(const PicturePanel &panel, const QString &longest)
{
    const int more = panel.text->fontMetrics().size(0, longest).width() - panel.text->contentsRect().width();
    if (more <= 0)
        return;
    for (QWidget *part : std::initializer_list<QWidget *>{panel.panel, panel.picture, panel.text})
        part->resize(part->width() + more, part->height());
}
