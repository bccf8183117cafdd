/*
 * Draws a program as coloured bands, one row per day, with an hour axis and a colour scale, inside
 * a window that also shows a note and the chosen band's text. WeekView::ShowProgram computes the
 * bands and hands them to WeekChart. WeekChart works out its whole layout again through Frame,
 * from its current size and font, on every paint and hit test. A click, the arrow keys, Home and
 * End set the current band. WeekChart reports it with BandChosen, and WeekView turns that into the
 * band's text and PointChosen with the point's index.
 */
#include "programs/weekview.h"

#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/decimal.h"
#include "common/nametables.h"
#include "common/weekminute.h"

namespace {
// The scale runs from ScaleLow to ScaleHigh tenths; colder and warmer are clamped to its ends.
constexpr int ScaleLow = 140;
// In degrees this runs from 14.0 to 24.0 °C; the legend's gradient and ticks use the same range.
constexpr int ScaleHigh = 240;
// Blue, light blue, pale yellow, orange, red: evenly spaced over the scale.
constexpr std::array<QRgb, 5> ScaleStops{0x2c7bb6, 0xabd9e9, 0xffffbf, 0xfdae61, 0xd7191c};
// Legend ticks every 2 °C, both ends of the scale included.
constexpr std::array<int, 6> LegendTicks{140, 160, 180, 200, 220, 240};

constexpr double Margin = 8;
constexpr double TickLength = 4;
constexpr double RowGap = 3; // space above and below the band in each row
// Rows grow with the window only up to this height; any spare room is left below the legend.
constexpr double MaxRowHeight = 64;
constexpr double LegendBarHeight = 12;
constexpr double LegendGap = 14;
constexpr double LegendWidth = 320;

QString bandHint() { return WeekView::tr("Un clic o i tasti freccia scelgono una fascia; Esc chiude la finestra."); }

const QColor EmptyRow(0xec, 0xec, 0xec);
const QColor RowBorder(0xb8, 0xb8, 0xb8);
const QColor HourLine(0, 0, 0, 30);

QString rowName(int row, bool week) { return week ? DayName(row + 1) : WeekChart::tr("Jolly"); }

// Black text on light colours, white on dark ones.
QColor textColourOn(const QColor &background)
{
    // The weights are out of 1000. Example: the scale's blue 0x2c7bb6 gives (299·44 + 587·123 +
    // 114·182) / 1000 = 106, below 140, so its text is white.
    const int luminance = (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return luminance < 140 ? Qt::white : Qt::black;
}

// Hours between labels on the axis, so that the labels do not touch.
int hourLabelStep(double hourWidth, double labelWidth)
{
    // Takes the first step whose hours are as wide as a label. Example: hours 20 pixels apart and
    // labels 26 wide give step 2. Every step divides 24, so 24 is always labelled.
    for (const int step : {1, 2, 3, 4, 6, 12})
        if (step * hourWidth >= labelWidth)
            return step;
    return 24;
}
} // namespace

QColor TemperatureColour(int tenths)
{
    // Tenths map onto 0 ... 1 over the scale, then onto the four gaps between the five stops.
    // Example: 175 gives t = 0.35 and at = 1.4, so the colour is 40% of the way from light blue to
    // pale yellow.
    const double t = std::clamp(double(tenths - ScaleLow) / (ScaleHigh - ScaleLow), 0.0, 1.0);
    const double at = t * (ScaleStops.size() - 1);
    // At the top of the scale at is 4. Capping lower at 3 makes that case use the last gap with f
    // = 1, which is the red stop itself.
    const std::size_t lower = std::min(std::size_t(at), ScaleStops.size() - 2);
    const double f = at - double(lower);
    const QColor a(ScaleStops[lower]), b(ScaleStops[lower + 1]);
    const auto mix = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

struct WeekChart::Frame {
    QRectF plot; // all rows; its left edge is 00:00 and its right edge 24:00
    int rows = 1;
    double rowHeight = 0;
    QRectF legend;         // the colour bar
    double labelRight = 0; // where the row names end

    // Minutes 0 ... 1440 of a row's day map across the plot's width, so every row shares one
    // horizontal scale.
    double xOf(double minute) const { return plot.left() + plot.width() * minute / MinutesPerDay; }
    QRectF row(int r) const
    {
        // Each row's band area keeps RowGap above and below and is never less than one pixel high.
        return {plot.left(), plot.top() + r * rowHeight + RowGap, plot.width(), std::max(1.0, rowHeight - 2 * RowGap)};
    }
    QRectF band(const Programs::Band &b) const
    {
        const QRectF place = row(b.row);
        return QRectF(QPointF(xOf(b.start), place.top()), QPointF(xOf(b.end), place.bottom()));
    }
};

WeekChart::WeekChart(QWidget *parent) : QWidget(parent)
{
    // StrongFocus lets a click or Tab give the chart the keys. The opaque-paint attribute holds
    // because paintEvent fills the whole widget first.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

void WeekChart::SetBands(Programs::ProgramBands bands, bool showWeek)
{
    shown = std::move(bands);
    week = showWeek;
    // Indexes into the old bands mean nothing in the new set, so no band stays chosen.
    current = -1;
    update();
}

WeekChart::Frame WeekChart::frame() const
{
    const QFontMetricsF metrics(font());
    Frame f;
    // The layout uses at least one row even with no bands, so it never divides by zero.
    f.rows = std::max(1, shown.rows);
    double labelWidth = metrics.horizontalAdvance(QStringLiteral("°C"));
    for (int row = 0; row < f.rows; ++row)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(rowName(row, week)));
    f.labelRight = Margin + labelWidth;
    const double left = f.labelRight + Margin;
    // Half the width of "24" is kept at the right for the last axis label, which is centred on
    // 24:00. On a narrow widget, right still stays one pixel past left.
    const double right = std::max(left + 1, width() - Margin - metrics.horizontalAdvance(QStringLiteral("24")) / 2);
    const double top = Margin + metrics.height() + TickLength;
    const double legendHeight = LegendBarHeight + TickLength + metrics.height();
    // Rows get what is left once the labels, the legend and its gap are taken out, but never less
    // than one pixel each.
    const double room = std::max(double(f.rows), height() - Margin - legendHeight - LegendGap - top);
    f.rowHeight = std::min(MaxRowHeight, room / f.rows);
    const double bottom = top + f.rowHeight * f.rows;
    f.plot = QRectF(QPointF(left, top), QPointF(right, bottom));
    // The legend starts under the plot's left edge, LegendGap below the last row.
    f.legend = QRectF(left, bottom + LegendGap, std::min(LegendWidth, f.plot.width()), LegendBarHeight);
    return f;
}

QRectF WeekChart::BandRect(int band) const
{
    // An index that names no band gives an empty rectangle.
    if (band < 0 || band >= int(shown.bands.size()))
        return {};
    return frame().band(shown.bands[std::size_t(band)]);
}

int WeekChart::BandAt(const QPointF &at) const
{
    // Builds the frame for the current size and returns the first piece containing the point. It
    // returns -1 between rows and outside the plot.
    const Frame f = frame();
    for (std::size_t i = 0; i < shown.bands.size(); ++i) {
        if (f.band(shown.bands[i]).contains(at))
            return int(i);
    }
    return -1;
}

void WeekChart::SetCurrentBand(int band)
{
    // Out-of-range indexes, such as BandAt's -1 for a click beside the bands, leave the selection
    // as it is and emit nothing.
    if (band < 0 || band >= int(shown.bands.size()))
        return;
    current = band;
    update();
    emit BandChosen(band);
}

bool WeekChart::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int band = BandAt(help->pos());
    // Away from the bands, any tip shown is hidden and the event still counts as handled.
    if (band < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Passing the piece's rectangle hides the tip once the mouse leaves that piece. The text gives
    // the whole time the point holds, not just this row's piece.
    QToolTip::showText(help->globalPos(), Programs::BandText(shown.bands[std::size_t(band)], week), this,
                       BandRect(band).toAlignedRect());
    return true;
}

void WeekChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        SetCurrentBand(BandAt(event->position()));
    QWidget::mousePressEvent(event);
}

int WeekChart::bandInNextRow(int band, int step) const
{
    const Programs::Band &from = shown.bands[std::size_t(band)];
    const int row = from.row + step;
    // Up and Down move to the piece of the row above or below that covers this piece's midpoint.
    // Example: a piece from 360 to 480 looks for the one holding minute 420.
    const int middle = (from.start + from.end) / 2;
    const auto found = std::find_if(shown.bands.begin(), shown.bands.end(), [&](const Programs::Band &b) {
        return b.row == row && b.start <= middle && middle < b.end;
    });
    // When there is no such piece, as above the first row or below the last, the same band is
    // returned and the selection stays.
    return found == shown.bands.end() ? band : int(found - shown.bands.begin());
}

void WeekChart::keyPressEvent(QKeyEvent *event)
{
    const int last = int(shown.bands.size()) - 1;
    if (last < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Up and Down start from the first band when none is chosen yet.
    const int from = std::max(current, 0);
    switch (event->key()) {
    case Qt::Key_Left:
        // Left and Right move one band back or on, stopping at the ends. Because bands are ordered
        // by row, then start, they pass from the end of one day to the start of the next.
        SetCurrentBand(current < 0 ? 0 : std::max(0, current - 1));
        break;
    case Qt::Key_Right:
        SetCurrentBand(current < 0 ? 0 : std::min(last, current + 1));
        break;
    case Qt::Key_Up:
        SetCurrentBand(bandInNextRow(from, -1));
        break;
    case Qt::Key_Down:
        SetCurrentBand(bandInNextRow(from, +1));
        break;
    case Qt::Key_Home:
        SetCurrentBand(0);
        break;
    case Qt::Key_End:
        SetCurrentBand(last);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WeekChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Later steps draw over earlier ones: rows, then bands, then hour lines and row borders, then
    // the legend, then the focus frame.
    painter.fillRect(rect(), palette().base());
    const Frame f = frame();
    paintRows(painter, f);
    paintBands(painter, f);
    paintAxis(painter, f);
    paintLegend(painter, f);
    paintFocus(painter);
}

// A frame round the chart while the keys reach it.
void WeekChart::paintFocus(QPainter &painter) const
{
    if (!hasFocus())
        return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void WeekChart::paintRows(QPainter &painter, const Frame &f) const
{
    painter.setPen(palette().color(QPalette::Text));
    for (int row = 0; row < f.rows; ++row) {
        const QRectF band = f.row(row);
        painter.fillRect(band, EmptyRow);
        const QRectF label(Margin, band.top(), f.labelRight - Margin, band.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, rowName(row, week));
    }
    // With no bands, a placeholder text is drawn over the empty rows.
    if (shown.bands.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(f.plot, Qt::AlignCenter, tr("Nessun punto"));
    }
}

void WeekChart::paintBands(QPainter &painter, const Frame &f) const
{
    if (shown.bands.empty())
        return;
    // Each row is coloured along one line of pixels, then stretched to the row's height: a
    // program can hold a point a minute, many more bands than a row has pixels.
    const int plotLeft = qRound(f.plot.left());
    // The plot's edges are rounded once so that every row's pixel line and the place it is drawn
    // agree.
    const int plotWidth = qRound(f.plot.right()) - plotLeft;
    // Each row is coloured along its own one-pixel-high line.
    std::vector<QImage> lines(std::size_t(f.rows), QImage(plotWidth, 1, QImage::Format_RGB32));
    for (QImage &line : lines)
        line.fill(EmptyRow);
    // Minutes map to pixel columns of the line, limited to its width. A piece narrower than a
    // column can round to an empty range and draw nothing.
    const auto pixelOf = [&](int minute) { return std::clamp(qRound(f.xOf(minute)) - plotLeft, 0, plotWidth); };
    for (const Programs::Band &b : shown.bands) {
        // Each band fills columns [start, end) of its row's line. Where rounding makes two
        // neighbours share a column, the later band wins.
        auto *pixels = reinterpret_cast<QRgb *>(lines[std::size_t(b.row)].scanLine(0));
        std::fill(pixels + pixelOf(b.start), pixels + pixelOf(b.end), TemperatureColour(b.temp).rgb());
    }
    for (int row = 0; row < f.rows; ++row) {
        const QRectF place = f.row(row);
        // The one-pixel line is stretched to the row's rectangle.
        painter.drawImage(QRect(plotLeft, qRound(place.top()), plotWidth, qRound(place.height())),
                          lines[std::size_t(row)]);
    }

    // A temperature is written inside its band only where it fits.
    const double labelWidth = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("00,0")) + 6;
    // Labels are placed by the rectangle of each piece, so a band cut at midnight can be labelled
    // in every row where its piece is wide enough.
    for (const Programs::Band &b : shown.bands) {
        const QRectF band = f.band(b);
        if (band.width() < labelWidth)
            continue;
        // The text colour is picked from the same scale colour as the band's fill.
        painter.setPen(textColourOn(TemperatureColour(b.temp)));
        painter.drawText(band, Qt::AlignCenter, FormatTenths(b.temp));
    }
    // The chosen band's outline is inset by one pixel so that it stays inside its piece.
    if (current >= 0) {
        painter.setPen(QPen(palette().color(QPalette::Text), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(f.band(shown.bands[std::size_t(current)]).adjusted(1, 1, -1, -1));
    }
}

void WeekChart::paintAxis(QPainter &painter, const Frame &f) const
{
    const QFontMetricsF metrics(font());
    const double hourWidth = f.plot.width() / 24;
    // The label width is that of "00" plus padding, and it sets how many hours apart the labels
    // are.
    const int step = hourLabelStep(hourWidth, metrics.horizontalAdvance(QStringLiteral("00")) + 6);
    // The loop includes hour 24, so the plot's right edge also gets its line and tick.
    for (int hour = 0; hour <= 24; ++hour) {
        const double x = f.xOf(hour * 60);
        painter.setPen(HourLine);
        painter.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawLine(QPointF(x, f.plot.top() - TickLength), QPointF(x, f.plot.top()));
        if (hour % step == 0) {
            const QString label = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
            // Each label is centred on its hour within the width of step hours.
            const QRectF place(x - hourWidth * step / 2, Margin, hourWidth * step, metrics.height());
            painter.drawText(place, Qt::AlignHCenter | Qt::AlignBottom, label);
        }
    }
    // Row borders come after the bands and hour lines so that nothing covers them.
    painter.setPen(RowBorder);
    painter.setBrush(Qt::NoBrush);
    for (int row = 0; row < f.rows; ++row)
        painter.drawRect(f.row(row));
}

void WeekChart::paintLegend(QPainter &painter, const Frame &f) const
{
    QLinearGradient gradient(f.legend.topLeft(), f.legend.topRight());
    // Gradient stops every 5 tenths are sampled from TemperatureColour, so the bar shows the same
    // colours as the bands.
    for (int tenths = ScaleLow; tenths <= ScaleHigh; tenths += 5)
        gradient.setColorAt(double(tenths - ScaleLow) / (ScaleHigh - ScaleLow), TemperatureColour(tenths));
    painter.fillRect(f.legend, gradient);
    painter.setPen(RowBorder);
    painter.drawRect(f.legend);

    const QFontMetricsF metrics(font());
    painter.setPen(palette().color(QPalette::Text));
    const QRectF unit(Margin, f.legend.top(), f.labelRight - Margin, f.legend.height());
    painter.drawText(unit, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("°C"));
    for (const int tenths : LegendTicks) {
        // Ticks sit at the same fraction of the scale that TemperatureColour uses.
        const double x = f.legend.left() + f.legend.width() * (tenths - ScaleLow) / (ScaleHigh - ScaleLow);
        painter.drawLine(QPointF(x, f.legend.bottom()), QPointF(x, f.legend.bottom() + TickLength));
        // Labels show whole degrees: 140 tenths is labelled 14.
        QString label = QString::number(tenths / 10);
        // The ends are marked ≤ and ≥ because colder and warmer values are drawn in the end
        // colours.
        if (tenths == ScaleLow)
            label.prepend(QStringLiteral("≤ "));
        else if (tenths == ScaleHigh)
            label.prepend(QStringLiteral("≥ "));
        const double labelWidth = metrics.horizontalAdvance(label) + 4;
        const QRectF place(x - labelWidth / 2, f.legend.bottom() + TickLength, labelWidth, metrics.height());
        painter.drawText(place, Qt::AlignCenter, label);
    }
}

// Qt::Window makes the view a window of its own even though it has a parent.
WeekView::WeekView(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("WeekView");
    setWindowTitle(tr("Programma settimanale"));
    chart = new WeekChart(this);
    chart->setObjectName("WeekChart");
    chart->setAccessibleName(windowTitle());
    note = new QLabel(this);
    note->setObjectName("lbl_weekViewNote");
    // The note stays hidden until ShowProgram gives it some text.
    note->hide();
    bandInfo = new QLabel(bandHint(), this);
    bandInfo->setObjectName("lbl_weekViewBand");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chart, 1);
    layout->addWidget(note);
    layout->addWidget(bandInfo);
    // Focus given to the window goes on to the chart, which handles the keys.
    setFocusProxy(chart);

    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(chart, &WeekChart::BandChosen, this, &WeekView::showBand);
}

void WeekView::ShowProgram(const ProgramPointList &program, bool showWeek)
{
    week = showWeek;
    Programs::ProgramBands bands = Programs::ComputeBands(program, week);
    const QString text = Programs::BandsNote(bands, week);
    note->setText(text);
    // The note is shown only when BandsNote returns text.
    note->setVisible(!text.isEmpty());
    // The bands are moved into the chart only after the note has been taken from them.
    chart->SetBands(std::move(bands), week);
    // SetBands clears the selection, so the hint replaces any earlier band's text.
    bandInfo->setText(bandHint());
}

QString WeekView::Note() const { return note->text(); }

void WeekView::showBand(int band)
{
    // The index comes from BandChosen, which SetCurrentBand emits only for a valid index into
    // these same bands.
    const Programs::Band &chosen = chart->Bands().bands[std::size_t(band)];
    bandInfo->setText(Programs::BandText(chosen, week));
    // chosen.point is the point's index in the program, which is its line in the listing.
    emit PointChosen(chosen.point);
}
