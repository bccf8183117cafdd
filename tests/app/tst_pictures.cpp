// The window's pictures on a screen of twice the pixels (ctest runs this with QT_SCALE_FACTOR=2):
// each is drawn for the screen's pixels, not drawn for half as many and enlarged, which would
// show as blocks of two by two equal pixels.

#include <QImage>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/busypicture.h"
#include "ui/panelpicture.h"

namespace {
using MakePicture = std::function<std::unique_ptr<QWidget>()>;

// The share of two-by-two blocks of the picture's drawn pixels whose pixels are not all equal.
double shareOfDetailedBlocks(const QImage &image)
{
    int drawn = 0, detailed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            const bool equal = image.pixel(x + 1, y) == corner && image.pixel(x, y + 1) == corner
                               && image.pixel(x + 1, y + 1) == corner;
            if (qAlpha(corner) == 0 && equal)
                continue; // nothing drawn there
            ++drawn;
            detailed += equal ? 0 : 1;
        }
    return drawn ? double(detailed) / drawn : 0.0;
}
} // namespace

Q_DECLARE_METATYPE(MakePicture)

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void drawnForTheScreensPixels_data();
    void drawnForTheScreensPixels();
};

void TestPictures::drawnForTheScreensPixels_data()
{
    QTest::addColumn<MakePicture>("make");
    QTest::newRow("panel bar") << MakePicture([] {
        auto picture = std::make_unique<PanelPicture>();
        picture->resize(401, 45);
        return std::unique_ptr<QWidget>(std::move(picture));
    });
    QTest::newRow("busy picture") << MakePicture([] {
        auto picture = std::make_unique<BusyPicture>();
        picture->resize(32, 32);
        return std::unique_ptr<QWidget>(std::move(picture));
    });
}

void TestPictures::drawnForTheScreensPixels()
{
    QFETCH(MakePicture, make);
    const std::unique_ptr<QWidget> picture = make();
    picture->setAttribute(Qt::WA_TranslucentBackground);
    picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(picture.get()));
    QCOMPARE(picture->devicePixelRatioF(), 2.0);
    QImage image = picture->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), picture->size() * 2);
    QVERIFY2(shareOfDetailedBlocks(image) > 0.2, qPrintable(QString::number(shareOfDetailedBlocks(image))));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
