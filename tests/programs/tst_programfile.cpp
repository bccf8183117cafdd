/*
 * Tests the program file format and its disk handling. EncodeProgram and LoadProgramBytes turn a
 * ProgramPointList into bytes and back, SaveProgramFile and LoadProgramFile add file access and
 * report a ProgramFileResult with a status and a detail text, and ProgramFileMessage turns a
 * result into what the user is told. The rows show a four-byte marker, a two-byte point count,
 * then two four-byte fields per point, Time then Temp, in list order. Every load starts from the
 * Earlier points, so that a failed load can be seen to leave the program as it was.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "programs/programfile.h"
#include "programtestutil.h"
#include "tests/app/filesizelimit.h"
#include "tests/app/notafile.h"
#include "tests/testfiles.h"

using namespace Programs;

namespace {
QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

// Filled into a program before each load: a successful load must replace these two points, and a
// failed one must keep them.
const Points Earlier{{1, 2}, {3, 4}};
} // namespace

class TestProgramFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void encode_data();
    void encode();

    void loadBytes_data();
    void loadBytes();
    void badBytesLeaveProgram_data();
    void badBytesLeaveProgram();
    void largestFileLoads();

    void roundTrip_data();
    void roundTrip();
    void saveReplacesExistingFile();
    void saveIntoMissingFolderFails();
    void fullDiskKeepsEarlierFile();
    void savesUpToTheLargestPointCount_data();
    void savesUpToTheLargestPointCount();
    void loadMissingFileIsIgnored();
    void loadUnreadableFileFails_data();
    void loadUnreadableFileFails();
    void oversizedFileIsDamaged();

    void withExtension_data();
    void withExtension();
    void messages_data();
    void messages();

private:
    QString pathOf(const QString &name) const { return dir->filePath(name); }
    // Recreated by init before each test function; replacing the pointer destroys the previous
    // folder along with its files.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestProgramFile::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestProgramFile::encode_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QByteArray>("bytes");

    // An empty program is still the marker plus a zero count, six bytes in all.
    QTest::newRow("empty program") << Points{} << Hex("4C0046000000");
    QTest::newRow("Monday 06:30 at 20.5") << Points{{390, 205}}
                                          << Hex("4C004600"
                                                 "0100"
                                                 "86010000"
                                                 "CD000000");
    // Points are written in list order, not sorted, and negative values are written as signed
    // 32-bit fields.
    QTest::newRow("list order, signed values") << Points{{10079, 409}, {-1, -2}}
                                               << Hex("4C004600"
                                                      "0200"
                                                      "5F270000"
                                                      "99010000"
                                                      "FFFFFFFF"
                                                      "FEFFFFFF");
}

void TestProgramFile::encode()
{
    QFETCH(Points, points);
    QFETCH(QByteArray, bytes);
    ProgramPointList program;
    Fill(program, points);
    // EncodeProgram returns an optional, so the expected bytes are wrapped in an engaged optional
    // to compare.
    QCOMPARE(EncodeProgram(program), std::optional<QByteArray>(bytes));
}

void TestProgramFile::loadBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Points>("points");

    QTest::newRow("empty file program empties") << Hex("4C0046000000") << Points{};
    QTest::newRow("one point") << Hex("4C004600"
                                      "0100"
                                      "86010000"
                                      "CD000000")
                               << Points{{390, 205}};
    // Loading keeps every point as read, repeated times and the file's order included, with no
    // sorting.
    QTest::newRow("equal times both kept, file order") << Hex("4C004600"
                                                              "0300"
                                                              "86010000"
                                                              "CD000000"
                                                              "00000000"
                                                              "B4000000"
                                                              "86010000"
                                                              "C8000000")
                                                       << Points{{390, 205}, {0, 180}, {390, 200}};
    // Any 32-bit values load, even the ends of the int range, so a loaded time may lie outside the
    // week.
    QTest::newRow("no range checks") << Hex("4C004600"
                                            "0100"
                                            "FFFFFF7F"
                                            "00000080")
                                     << Points{{INT_MAX, INT_MIN}};
}

void TestProgramFile::loadBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Points, points);
    ProgramPointList program;
    Fill(program, Earlier);
    QCOMPARE(LoadProgramBytes(program, bytes), ProgramFileStatus::Ok);
    QCOMPARE(PointsOf(program), points);
}

void TestProgramFile::badBytesLeaveProgram_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ProgramFileStatus>("status");

    // A file that does not start with the marker is NotProgramFile; one with the marker but the
    // wrong length is Damaged. In every row the Earlier points stay.
    QTest::newRow("empty file") << QByteArray() << ProgramFileStatus::NotProgramFile;
    QTest::newRow("shorter than the marker") << Hex("4C0046") << ProgramFileStatus::NotProgramFile;
    QTest::newRow("other marker") << Hex("4C004700"
                                         "0000")
                                  << ProgramFileStatus::NotProgramFile;
    QTest::newRow("text file") << QByteArray("LF\n1 2\n") << ProgramFileStatus::NotProgramFile;
    QTest::newRow("marker only") << Hex("4C004600") << ProgramFileStatus::Damaged;
    QTest::newRow("half a count") << Hex("4C00460001") << ProgramFileStatus::Damaged;
    QTest::newRow("ends inside a point") << Hex("4C004600"
                                                "0100"
                                                "86010000"
                                                "CD00")
                                         << ProgramFileStatus::Damaged;
    // The count must match the bytes exactly: too few points for the count, or any byte past the
    // last point, is Damaged.
    QTest::newRow("claims two, holds one") << Hex("4C004600"
                                                  "0200"
                                                  "86010000"
                                                  "CD000000")
                                           << ProgramFileStatus::Damaged;
    QTest::newRow("claims 65535, holds none") << Hex("4C004600"
                                                     "FFFF")
                                              << ProgramFileStatus::Damaged;
    QTest::newRow("bytes after the points") << Hex("4C004600"
                                                   "0100"
                                                   "86010000"
                                                   "CD000000"
                                                   "00")
                                            << ProgramFileStatus::Damaged;
}

void TestProgramFile::badBytesLeaveProgram()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ProgramFileStatus, status);
    ProgramPointList program;
    Fill(program, Earlier);
    QCOMPARE(LoadProgramBytes(program, bytes), status);
    QCOMPARE(PointsOf(program), Earlier);
}

void TestProgramFile::largestFileLoads()
{
    QByteArray bytes = Hex("4C004600"
                           "FFFF");
    // Every byte is 1, so each four-byte field reads 0x01010101 whatever the byte order, and the
    // header's count field is at its largest.
    bytes.append(QByteArray(MaxFilePoints * FilePointSize, '\1'));
    ProgramPointList program;
    QCOMPARE(LoadProgramBytes(program, bytes), ProgramFileStatus::Ok);
    QCOMPARE(program.Count(), MaxFilePoints);
    // Checking the last point's Temp shows that the final point was read whole.
    QCOMPARE(program.Get(MaxFilePoints - 1).Temp, 0x01010101);
}

void TestProgramFile::roundTrip_data()
{
    QTest::addColumn<Points>("points");

    QTest::newRow("empty") << Points{};
    QTest::newRow("week") << Points{{390, 205}, {1830, 205}, {1320, 170}, {10079, 409}};
    QTest::newRow("extremes") << Points{{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {0, 0}};
}

void TestProgramFile::roundTrip()
{
    QFETCH(Points, points);
    ProgramPointList saved;
    Fill(saved, points);
    // Saving and loading through a real file must give back the same list, with its order and
    // extreme values, over the Earlier points.
    QCOMPARE(SaveProgramFile(saved, pathOf("prog.wk")).status, ProgramFileStatus::Ok);

    ProgramPointList loaded;
    Fill(loaded, Earlier);
    QCOMPARE(LoadProgramFile(loaded, pathOf("prog.wk")).status, ProgramFileStatus::Ok);
    QCOMPARE(PointsOf(loaded), points);
}

void TestProgramFile::saveReplacesExistingFile()
{
    // A longer file of 100 bytes is there first; after the save only the new bytes remain, with
    // nothing of the old tail.
    QVERIFY(WriteBytes(pathOf("prog.wk"), QByteArray(100, 'x')));
    ProgramPointList program;
    Fill(program, {{390, 205}});
    QCOMPARE(SaveProgramFile(program, pathOf("prog.wk")).status, ProgramFileStatus::Ok);
    QCOMPARE(ReadBytes(pathOf("prog.wk")), Hex("4C004600"
                                               "0100"
                                               "86010000"
                                               "CD000000"));
}

void TestProgramFile::saveIntoMissingFolderFails()
{
    // A plain file named notafolder makes the target's parent a file, so the save cannot create
    // prog.wk; the detail must carry a reason.
    QVERIFY(WriteBytes(pathOf("notafolder"), "x"));
    ProgramPointList program;
    const ProgramFileResult result = SaveProgramFile(program, pathOf("notafolder/prog.wk"));
    QCOMPARE(result.status, ProgramFileStatus::WriteFailed);
    QVERIFY(!result.detail.isEmpty());
}

void TestProgramFile::fullDiskKeepsEarlierFile()
{
    const QByteArray earlier = Hex("4C004600"
                                   "0100"
                                   "86010000"
                                   "CD000000");
    QVERIFY(WriteBytes(pathOf("prog.wk"), earlier));
    ProgramPointList program;
    // 100 points need 6 + 8 × 100 = 806 bytes, far beyond the 64-byte limit.
    for (int i = 0; i < 100; ++i)
        program.Add(i, 200);

    ProgramFileResult result;
    {
        const FileSizeLimit limit(64);
        result = SaveProgramFile(program, pathOf("prog.wk"));
    }
    QCOMPARE(result.status, ProgramFileStatus::WriteFailed);
    // The failed save leaves the earlier file's bytes as they were, and the folder holds no other
    // file.
    QCOMPARE(ReadBytes(pathOf("prog.wk")), earlier);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"prog.wk"}); // no temporary left behind
}

// The point count has 16 bits: a program of 65535 points is saved whole, a larger one not at all.
void TestProgramFile::savesUpToTheLargestPointCount_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("saved");
    QTest::newRow("65535 points") << 65535 << true;
    QTest::newRow("65536 points") << 65536 << false;
}

void TestProgramFile::savesUpToTheLargestPointCount()
{
    QFETCH(int, points);
    QFETCH(bool, saved);
    ProgramPointList program;
    // 65535 points give a file of 6 + 8 × 65535 = 524286 bytes; 65536 points do not fit the count
    // and leave no file, for which QFileInfo reports size 0.
    for (int i = 0; i < points; ++i)
        program.Add(i, 200);
    const ProgramFileStatus status = SaveProgramFile(program, pathOf("big.wk")).status;
    QCOMPARE(status, saved ? ProgramFileStatus::Ok : ProgramFileStatus::TooManyPoints);
    QCOMPARE(QFile::exists(pathOf("big.wk")), saved);
    QCOMPARE(QFileInfo(pathOf("big.wk")).size(), saved ? 6 + 8 * qint64(points) : 0);
}

void TestProgramFile::loadMissingFileIsIgnored()
{
    ProgramPointList program;
    Fill(program, Earlier);
    // A file that is not there is reported as Missing, and the program keeps its points.
    QCOMPARE(LoadProgramFile(program, pathOf("none.wk")).status, ProgramFileStatus::Missing);
    QCOMPARE(PointsOf(program), Earlier);
}

void TestProgramFile::loadUnreadableFileFails_data()
{
    QTest::addColumn<NotAFile::Kind>("kind");
    QTest::newRow("folder") << NotAFile::Kind::Folder;
    QTest::newRow("named pipe") << NotAFile::Kind::NamedPipe; // would wait for a writer for ever
}

void TestProgramFile::loadUnreadableFileFails()
{
    QFETCH(NotAFile::Kind, kind);
    // NotAFile puts a folder or a named pipe at the path; loading must report ReadFailed with a
    // detail and leave the program untouched.
    const NotAFile notAFile(pathOf("prog.wk"), kind);
    QVERIFY(notAFile.IsValid());
    ProgramPointList program;
    Fill(program, Earlier);
    const ProgramFileResult result = LoadProgramFile(program, pathOf("prog.wk"));
    QCOMPARE(result.status, ProgramFileStatus::ReadFailed);
    QVERIFY(!result.detail.isEmpty());
    QCOMPARE(PointsOf(program), Earlier);
}

void TestProgramFile::oversizedFileIsDamaged()
{
    QByteArray bytes = Hex("4C004600"
                           "FFFF");
    // One byte more than the largest well-formed file: LoadProgramFile reports it as Damaged too,
    // and the Earlier points stay.
    bytes.append(QByteArray(MaxFilePoints * FilePointSize + 1, '\0'));
    QVERIFY(WriteBytes(pathOf("big.wk"), bytes));
    ProgramPointList program;
    Fill(program, Earlier);
    QCOMPARE(LoadProgramFile(program, pathOf("big.wk")).status, ProgramFileStatus::Damaged);
    QCOMPARE(PointsOf(program), Earlier);
}

void TestProgramFile::withExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("result");

    // The extension is appended unless the name already ends in it with the same case, so a
    // different extension, a differing case and a dot only in a folder name all still get it
    // added.
    QTest::newRow("other extension") << "/d/prog.txt"
                                     << ".wk"
                                     << "/d/prog.txt.wk";
    QTest::newRow("case differs") << "/d/prog.WK"
                                  << ".wk"
                                  << "/d/prog.WK.wk";
    QTest::newRow("no extension") << "/d/prog"
                                  << ".wk"
                                  << "/d/prog.wk";
    QTest::newRow("already right") << "/d/prog.wk"
                                   << ".wk"
                                   << "/d/prog.wk";
    QTest::newRow("dot only in the folder") << "/d.wk/prog"
                                            << ".wk"
                                            << "/d.wk/prog.wk";
    // A weekly extension is not swapped for the Jolly one; it is kept, with .jl added after it.
    QTest::newRow("weekly name, Jolly program") << "/d/prog.wk"
                                                << ".jl"
                                                << "/d/prog.wk.jl";
    QTest::newRow("Jolly") << "/d/prog.jl"
                           << ".jl"
                           << "/d/prog.jl";
}

void TestProgramFile::withExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, result);
    QCOMPARE(WithExtension(name, extension), result);
}

void TestProgramFile::messages_data()
{
    QTest::addColumn<ProgramFileStatus>("status");
    QTest::addColumn<bool>("told");

    // Only Damaged, TooManyPoints, WriteFailed and ReadFailed produce a message; Ok, Missing and
    // NotProgramFile give an empty string.
    QTest::newRow("saved or loaded") << ProgramFileStatus::Ok << false;
    QTest::newRow("missing file") << ProgramFileStatus::Missing << false;
    QTest::newRow("no marker") << ProgramFileStatus::NotProgramFile << false;
    QTest::newRow("damaged") << ProgramFileStatus::Damaged << true;
    QTest::newRow("too many points") << ProgramFileStatus::TooManyPoints << true;
    QTest::newRow("write failed") << ProgramFileStatus::WriteFailed << true;
    QTest::newRow("read failed") << ProgramFileStatus::ReadFailed << true;
}

void TestProgramFile::messages()
{
    QFETCH(ProgramFileStatus, status);
    QFETCH(bool, told);
    const QString message = ProgramFileMessage({status, "Permission denied"}, "/d/prog.wk");
    QCOMPARE(!message.isEmpty(), told);
    // For a failed read or write the message names the path and carries the result's detail text.
    if (status == ProgramFileStatus::WriteFailed || status == ProgramFileStatus::ReadFailed)
        QVERIFY(message.contains("/d/prog.wk") && message.contains("Permission denied"));
}

QTEST_APPLESS_MAIN(TestProgramFile)
#include "tst_programfile.moc"
