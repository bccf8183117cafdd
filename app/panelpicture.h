#pragma once

#include <QWidget>

// A panel's background picture: a 401 x 45 dark bar with rounded ends, for white text over it.
class PanelPicture : public QWidget {
    Q_OBJECT
public:
    explicit PanelPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
