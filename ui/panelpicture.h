#pragma once

#include <QRect>
#include <QWidget>

class QFrame;
class QLabel;

// A panel's background picture: a 401 x 45 dark bar with rounded ends, for white text over it.
class PanelPicture : public QWidget {
    Q_OBJECT
public:
    explicit PanelPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The text drawn over a panel's picture: white bold 13-pixel text, vertically centred, that the
// application's style leaves alone. Plain text, so that what a thermostat reports is shown
// exactly as received, never read as markup.
QLabel *AddPanelText(QWidget *panel, const char *name, const QRect &geometry);

// A borderless panel with its background picture at (16, 0) and the text over it.
struct PicturePanel {
    QFrame *panel;
    PanelPicture *picture;
    QLabel *text;
};
PicturePanel AddPicturePanel(QWidget *parent, const char *panelName, const QRect &geometry, const char *pictureName,
                             const char *textName, const QRect &textGeometry);
