#pragma once

#include <QRect>
#include <QWidget>

class QFrame;
class QLabel;

// A panel's background picture: a dark bar with rounded ends, for white text over it. Drawn for
// its size and the screen's pixel ratio, so it stays sharp on scaled screens.
class PanelPicture : public QWidget {
    Q_OBJECT
public:
    explicit PanelPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A borderless panel with its background picture, 401 x 45 at (16, 0), and the text over it.
struct PicturePanel {
    QFrame *panel;
    PanelPicture *picture;
    QLabel *text;
};
PicturePanel AddPicturePanel(QWidget *parent, const char *panelName, const QRect &geometry, const char *pictureName,
                             const char *textName, const QRect &textGeometry);

// Widens the panel, its picture and its text together as far as the longest text it will show
// needs; a panel wide enough keeps its size.
void WidenForText(const PicturePanel &panel, const QString &longest);
