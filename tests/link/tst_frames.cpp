/*
 * Checks the frame text codec for lines shaped as "*MK", two hex digits of code, two hex digits
 * giving the data digit count, "*", the data digits and "#". Frames::Decode should return nothing
 * for a line that is not a frame, and throw Frames::ConversionError for a framed line whose pairs
 * cannot be read. Frames::Build should write upper-case digits for up to 127 bytes and refuse
 * more. A built frame should decode back to its bytes. The helpers in the anonymous namespace turn
 * a thrown exception into text, so that a row which throws fails on its own.
 */
#include <QTest>

#include "link/frames.h"

using Bytes = std::vector<std::uint8_t>;

namespace {
// An exception escaping a test function ends the whole program; these hand it back as text, so
// that a row whose call throws fails alone.
std::optional<Packet> decode(const QString &line, QString &error)
{
    // Returns nothing, with error left empty, for a line that is not a frame. A throw is returned
    // with its text.
    try {
        return Frames::Decode(line);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QString build(int code, const Bytes &data)
{
    try {
        // A throw becomes a "threw: " string, so buildsFrames shows it as a mismatch instead of
        // ending the run.
        return Frames::Build(static_cast<std::uint8_t>(code), data);
    } catch (const std::exception &e) {
        return QStringLiteral("threw: %1").arg(QString::fromUtf8(e.what()));
    }
}
} // namespace

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void decodesFrames_data();
    void decodesFrames();
    void ignoresUnframedLines_data();
    void ignoresUnframedLines();
    void rejectsNonHexPairs_data();
    void rejectsNonHexPairs();
    void buildsFrames_data();
    void buildsFrames();
    void refusesOversizedData();
    void builtFramesDecodeBack();
};

// len is half the digit count, rounded down. data holds those decoded bytes, then zeros up to the
// digit count. For example, "*MK1903*4142#" has 3 digits, so len is 1 and data is {0x41, 0, 0},
// and the second pair is never read.
void TestFrames::decodesFrames_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("len");
    QTest::addColumn<Bytes>("data");

    QTest::newRow("status request, no data") << "*MK1600*#" << 22 << 0 << Bytes{};
    QTest::newRow("name, zero-filled to digit count")
        << "*MK1908*53616C61#" << 25 << 4 << Bytes{0x53, 0x61, 0x6C, 0x61, 0, 0, 0, 0};
    QTest::newRow("lower-case digits") << "*MK1908*53616c61#" << 25 << 4 << Bytes{0x53, 0x61, 0x6C, 0x61, 0, 0, 0, 0};
    QTest::newRow("M and K not examined") << "*mk1600*#" << 22 << 0 << Bytes{};
    QTest::newRow("odd digit count leaves last digit unread") << "*MK1903*4142#" << 25 << 1 << Bytes{0x41, 0, 0};
    QTest::newRow("single digit") << "*MK1901*4#" << 25 << 0 << Bytes{0};
    // Decodes because a length of 00 needs no data digits. "*MK1602#" in the reject table throws
    // because its length needs two.
    QTest::newRow("second star missing") << "*MK1600#" << 22 << 0 << Bytes{};
    QTest::newRow("code outside catalogue") << "*MK2A00*#" << 42 << 0 << Bytes{};
    QTest::newRow("highest code, lower case") << "*MKff02*fe#" << 255 << 1 << Bytes{0xFE, 0};
    QTest::newRow("digits beyond the length ignored") << "*MK1902*41ZZ#" << 25 << 1 << Bytes{0x41, 0};
    // With a length of 00, the digits 0102 are never read, so a mismatch between the length and
    // the line goes unnoticed.
    QTest::newRow("length not compared with line") << "*MK0300*0102#" << 3 << 0 << Bytes{};
}

void TestFrames::decodesFrames()
{
    QFETCH(QString, line);
    QFETCH(int, code);
    QFETCH(int, len);
    QFETCH(Bytes, data);
    QString error;
    const std::optional<Packet> packet = decode(line, error);
    QVERIFY2(packet, qPrintable(error));
    QCOMPARE(packet->code, code);
    QCOMPARE(packet->len, len);
    QCOMPARE(packet->data, data);
    QCOMPARE(packet->at(len), 0); // past the bytes reads as zero
}

// The error text must stay empty. This separates "not a frame", which returns nothing, from "bad
// frame", which throws.
void TestFrames::ignoresUnframedLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("blank after #") << "*MK1600*# ";
    QTest::newRow("no leading star") << "MK1600*#";
    QTest::newRow("empty") << "";
    QTest::newRow("lone star") << "*";
    QTest::newRow("lone hash") << "#";
    QTest::newRow("module reply") << "AOK";
}

void TestFrames::ignoresUnframedLines()
{
    QFETCH(QString, line);
    QString error;
    QVERIFY(!decode(line, error));
    QCOMPARE(error, QString());
}

// Each line is framed but has a header field or a stated data pair that is not two ASCII hex
// digits.
void TestFrames::rejectsNonHexPairs_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("data shorter than stated") << "*MK1904*41#";
    QTest::newRow("length without data") << "*MK1602#";
    QTest::newRow("no header") << "*#";
    QTest::newRow("header cut short") << "*MK#";
    QTest::newRow("non-hex code") << "*MKG600*#";
    QTest::newRow("non-hex length") << "*MK16x0*#";
    QTest::newRow("non-hex data") << "*MK1602*4Z#";
    QTest::newRow("sign is no digit") << "*MK16+2*41#";
    // U+0661 is a decimal digit in Unicode, but it is not an ASCII hex digit.
    QTest::newRow("non-ASCII digit") << QStringLiteral("*MK1\u0661 00*#");
}

void TestFrames::rejectsNonHexPairs()
{
    QFETCH(QString, line);
    QVERIFY_THROWS_EXCEPTION(Frames::ConversionError, Frames::Decode(line));
}

// The length field is twice the byte count, in upper-case hex. 127 bytes give FE, which is 254
// digits.
void TestFrames::buildsFrames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<QString>("frame");
    QTest::newRow("status request") << 0x16 << Bytes{} << "*MK1600*#";
    QTest::newRow("closing message") << 0x01 << Bytes{0x00} << "*MK0102*00#";
    QTest::newRow("upper-case digits") << 0x1C << Bytes{0xAB, 0x0F} << "*MK1C04*AB0F#";
    QTest::newRow("clock, 6 bytes") << 0x03 << Bytes{1, 2, 3, 4, 5, 6} << "*MK030C*010203040506#";
    QTest::newRow("largest frame") << 0x0B << Bytes(127, 0xFF)
                                   << QStringLiteral("*MK0BFE*") + QString(254, u'F') + u'#';
}

void TestFrames::buildsFrames()
{
    QFETCH(int, code);
    QFETCH(Bytes, data);
    QFETCH(QString, frame);
    QCOMPARE(build(code, data), frame);
}

void TestFrames::refusesOversizedData()
{
    // 128 bytes would need a digit count of 256, which is more than two hex digits can hold.
    QVERIFY_THROWS_EXCEPTION(std::length_error, Frames::Build(0x0B, Bytes(128, 0)));
}

void TestFrames::builtFramesDecodeBack()
{
    // The bytes sit at both ends and the middle of the byte range. Only the first len entries are
    // compared, because decoded data is zero-filled to the digit count.
    const Bytes data{0x00, 0x7F, 0x80, 0xFF};
    QString error;
    const std::optional<Packet> packet = decode(build(0x1A, data), error);
    QVERIFY2(packet, qPrintable(error));
    QCOMPARE(packet->code, 0x1A);
    QCOMPARE(packet->len, 4);
    QCOMPARE(Bytes(packet->data.begin(), packet->data.begin() + 4), data);
}

QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
