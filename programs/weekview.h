#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "programs/weekbands.h"

class QLabel;

// The colour of a temperature on the week view's one scale: cool blue at 14.0 °C and below,
// through pale yellow at 19.0 °C, to warm red at 24.0 °C and above. The range holds the usual
// night, away and comfort temperatures, so that they differ plainly.
QColor TemperatureColour(int tenths);

// The painted picture of a program: one row per day over a 00:00 - 24:00 axis, the bands of
// the temperatures in force and a legend of the colour scale. A band is chosen with a click or
// with the arrow keys (Home and End for the first and the last).
class WeekChart : public QWidget {
    Q_OBJECT

public:
    explicit WeekChart(QWidget *parent = nullptr);

    void SetBands(Programs::ProgramBands bands, bool week);
    const Programs::ProgramBands &Bands() const { return shown; }
    QRectF BandRect(int band) const;
    int BandAt(const QPointF &at) const; // -1 where no band is
    int CurrentBand() const { return current; }
    void SetCurrentBand(int band);

    QSize sizeHint() const override { return {760, 380}; }
    QSize minimumSizeHint() const override { return {360, 200}; }

signals:
    void BandChosen(int band);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Frame; // where the parts go at the present size
    Frame frame() const;
    int bandInNextRow(int band, int step) const;
    void paintAxis(QPainter &painter, const Frame &frame) const;
    void paintRows(QPainter &painter, const Frame &frame) const;
    void paintBands(QPainter &painter, const Frame &frame) const;
    void paintLegend(QPainter &painter, const Frame &frame) const;
    void paintFocus(QPainter &painter) const;

    Programs::ProgramBands shown;
    bool week = true;
    int current = -1;
};

// The window "Programma settimanale": the chart of the shown program, a note on what it
// cannot show, and the chosen band in words. Esc closes it.
class WeekView : public QWidget {
    Q_OBJECT

public:
    explicit WeekView(QWidget *parent = nullptr);

    void ShowProgram(const ProgramPointList &program, bool week);
    WeekChart *Chart() const { return chart; }
    QString Note() const;

signals:
    void PointChosen(int point); // the program's point, which is its line in the listing

private:
    void showBand(int band);

    WeekChart *chart;
    QLabel *note;
    QLabel *bandInfo;
    bool week = true;
};
