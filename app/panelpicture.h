#pragma once

#include <QWidget>

// A panel's background picture: a dark bar with rounded ends.
class PanelPicture : public QWidget {
    Q_OBJECT
public:
    explicit PanelPicture(QWidget *parent = nullptr);
};
