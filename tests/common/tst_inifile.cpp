// The INI layer: reading with Windows profile semantics, values that read back as written,
// writing that keeps the rest of the file, and loading and saving files.

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "common/inifile.h"
#include "tests/app/filesizelimit.h"
#include "tests/app/notafile.h"

namespace {
// The text in UTF-16 with its byte-order mark, as a Windows editor saves "Unicode".
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    // QStringEncoder writes no byte-order mark by default, so the mark is put in front by hand;
    // any encoding other than Utf16LE gets the big-endian mark, so the helper only suits the two
    // UTF-16 encodings.
    const QByteArray mark = encoding == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF";
    QStringEncoder encoder(encoding);
    // The encoder's result is turned into a QByteArray so it can be joined to the mark.
    return mark + QByteArray(encoder(text));
}
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills a table, and the slot of
// the same name without it runs once for each row, taking the columns with QFETCH.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readSectionListsKeysOnceInFileOrder();
    void valueReadsBackAsWritten_data();
    void valueReadsBackAsWritten();
    void lineBreaksInAValueCannotAddKeys();
    void writingKeepsTheRestOfTheFile();
    void writtenInTheEncodingItWasRead_data();
    void writtenInTheEncodingItWasRead();
    void oneLatin1LineLeavesTheUtf8LinesAlone();
    void deleteKeyRemovesEveryCopy();
    void writingToACopyLeavesTheOriginal();
    void loadMissingFileGivesEmptyDocument();
    void loadFailsClearlyWhenPathIsNotAFile_data();
    void loadFailsClearlyWhenPathIsNotAFile();
    void saveAndLoadRoundTrip();
    void saveFailsClearlyAndLeavesNothingBehind();
    void fullDiskKeepsTheEarlierFile();
};

// Each row gives the raw file bytes, the section and key to look up, and the value expected; an
// expected "default" means the lookup must miss and fall back to the default that readString
// passes.
void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Shared by several rows: one section, one key, CR LF line ends.
    const QByteArray sens = "[SENS]\r\nIP=10.0.0.5\r\n";
    QTest::newRow("plain") << sens << "SENS"
                           << "IP"
                           << "10.0.0.5";
    // Section and key names are matched without regard to case.
    QTest::newRow("names ignore case") << sens << "sens"
                                       << "ip"
                                       << "10.0.0.5";
    QTest::newRow("LF line ends") << QByteArray("[SENS]\nIP=10.0.0.5\n") << "SENS"
                                  << "IP"
                                  << "10.0.0.5";
    QTest::newRow("no final line end") << QByteArray("[SENS]\nIP=10.0.0.5") << "SENS"
                                       << "IP"
                                       << "10.0.0.5";
    // Blanks and tabs are trimmed around the brackets, around the section name, around the key and
    // around the value.
    QTest::newRow("blanks around names and value") << QByteArray(" [ SENS ] \n\t IP \t=  10.0.0.5 \t\n") << "SENS"
                                                   << "IP"
                                                   << "10.0.0.5";
    // After trimming, one pair of matching quotes is stripped and the blanks inside them are kept.
    QTest::newRow("double quotes removed") << QByteArray("[S]\nK=\" a b \"\n") << "S"
                                           << "K"
                                           << " a b ";
    QTest::newRow("single quotes removed") << QByteArray("[S]\nK='x'\n") << "S"
                                           << "K"
                                           << "x";
    // With two pairs only the outer one is removed, so "" x "" reads as "x" with its quotes.
    QTest::newRow("only one pair removed") << QByteArray("[S]\nK=\"\"x\"\"\n") << "S"
                                           << "K"
                                           << "\"x\"";
    // A double quote closed by a single quote is no pair, so both stay.
    QTest::newRow("unmatched quotes kept") << QByteArray("[S]\nK=\"x'\n") << "S"
                                           << "K"
                                           << "\"x'";
    // One quote character is both first and last, yet it is kept: stripping needs at least two
    // characters.
    QTest::newRow("lone quote kept") << QByteArray("[S]\nK=\"\n") << "S"
                                     << "K"
                                     << "\"";
    // The value runs from the first = to the line end; a later = or ; is part of it.
    QTest::newRow("= and ; in the value") << QByteArray("[S]\nK=a=b;c\n") << "S"
                                          << "K"
                                          << "a=b;c";
    // A key with nothing after = gives the empty string, not the default.
    QTest::newRow("empty value is not missing") << QByteArray("[S]\nK=\n") << "S"
                                                << "K"
                                                << "";
    // A line starting with ; is a comment even when it looks like a key.
    QTest::newRow("comment line is no key") << QByteArray("[S]\n;K=x\n") << "S"
                                            << "K"
                                            << "default";
    // A key above the first section header belongs to no section.
    QTest::newRow("key before any section ignored") << QByteArray("K=x\n[S]\n") << "S"
                                                    << "K"
                                                    << "default";
    // Keys differing only in case are duplicates, and the first one wins.
    QTest::newRow("first of duplicate keys") << QByteArray("[S]\nK=1\nk=2\n") << "S"
                                             << "K"
                                             << "1";
    // A later section of the same name, in any case, doesn't override the first one's key.
    QTest::newRow("first of duplicate sections") << QByteArray("[S]\nK=1\n[s]\nK=2\n") << "S"
                                                 << "K"
                                                 << "1";
    // A key is found only in the section it is written under.
    QTest::newRow("key of another section") << QByteArray("[A]\nK=1\n[S]\n") << "S"
                                            << "K"
                                            << "default";
    QTest::newRow("missing section") << sens << "LISTSENS"
                                     << "IP"
                                     << "default";
    QTest::newRow("UTF-8 accents") << QByteArray("[S]\nK=Cam\xC3\xA8ra \xE2\x82\xAC\n") << "S"
                                   << "K" << QString::fromUtf8("Camèra €");
    // Bytes that are not valid UTF-8 are read as Latin-1 and still give the accented text.
    QTest::newRow("Latin-1 file") << QByteArray("[S]\nK=Cam\xE8ra\n") << "S"
                                  << "K" << QString::fromUtf8("Camèra");
    // The UTF-8 mark is skipped, so it doesn't become part of the first section name.
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[S]\nK=x\n") << "S"
                                           << "K"
                                           << "x";
    const QString accented = QString::fromUtf8("[S]\r\nK=Càmera €\r\n");
    // UTF-16 is recognised by its mark in either byte order.
    QTest::newRow("UTF-16 LE with byte order mark") << utf16(accented, QStringConverter::Utf16LE) << "S"
                                                    << "K" << QString::fromUtf8("Càmera €");
    QTest::newRow("UTF-16 BE with byte order mark") << utf16(accented, QStringConverter::Utf16BE) << "S"
                                                    << "K" << QString::fromUtf8("Càmera €");
    // A lone CR ends a line in UTF-16 too; J comes before K so that a missed line end would join K
    // into J's line and K would not be found.
    QTest::newRow("UTF-16 with CR line ends") << utf16("[S]\rJ=1\rK=x\r", QStringConverter::Utf16LE) << "S"
                                              << "K"
                                              << "x";
    QTest::newRow("CR line ends") << QByteArray("[S]\rJ=1\rK=x\r") << "S"
                                  << "K"
                                  << "x";
    // CR LF, lone CR and lone LF each end a line in the same file; J sits between a CR and an LF,
    // so it is read only if both split.
    QTest::newRow("mixed line ends") << QByteArray("[S]\r\nI=0\rJ=x\nK=1") << "S"
                                     << "J"
                                     << "x";
    // The encoding is chosen line by line: a Latin-1 byte in J doesn't change how K's UTF-8 is
    // read; the next row checks the other order.
    QTest::newRow("UTF-8 line beside a Latin-1 line") << QByteArray("[S]\nJ=Sal\xE8\nK=Cam\xC3\xA8ra\n") << "S"
                                                      << "K" << QString::fromUtf8("Camèra");
    QTest::newRow("Latin-1 line beside a UTF-8 line") << QByteArray("[S]\nJ=Cam\xC3\xA8ra\nK=Sal\xE8\n") << "S"
                                                      << "K" << QString::fromUtf8("Salè");
    // sizeof counts the terminating null, hence the minus one; the length form of QByteArray keeps
    // embedded zero bytes that the plain char pointer form would stop at.
    constexpr char garbage[] = "\x00\x01\xFF[\x02=\n\n====\n]]]";
    QTest::newRow("garbage") << QByteArray(garbage, sizeof garbage - 1) << "S"
                             << "K"
                             << "default";
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Every row reads with "default", so a miss shows as that word.
    QCOMPARE(IniFile::FromText(text).ReadString(section, key, "default"), expected);
}

// Rows give only K's line; the default 42 marks a value that is refused.
void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");

    QTest::newRow("number") << QByteArray("K=1") << 1;
    QTest::newRow("blanks") << QByteArray("K=  7 ") << 7;
    QTest::newRow("negative") << QByteArray("K=-3") << -3;
    // Quotes are stripped before the number is parsed, as for strings.
    QTest::newRow("quoted") << QByteArray("K=\"5\"") << 5;
    QTest::newRow("word") << QByteArray("K=abc") << 42;
    QTest::newRow("empty") << QByteArray("K=") << 42;
    // Only whole decimal integers are accepted: trailing text, a decimal point and a 0x prefix all
    // fall back to 42.
    QTest::newRow("trailing text") << QByteArray("K=7abc") << 42;
    QTest::newRow("decimal") << QByteArray("K=1.5") << 42;
    QTest::newRow("hexadecimal") << QByteArray("K=0x10") << 42;
    // 99999999999 is larger than an int's largest value, 2147483647, so it is refused rather than
    // wrapped.
    QTest::newRow("too big") << QByteArray("K=99999999999") << 42;
    QTest::newRow("no such key") << QByteArray("J=1") << 42;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    QCOMPARE(IniFile::FromText("[S]\n" + line + "\n").ReadInteger("S", "K", 42), expected);
}

void TestIniFile::readSectionListsKeysOnceInFileOrder()
{
    // Section L holds B, a comment, A, a second b, a line without =, and C with an empty value;
    // M's key D follows.
    const IniFile ini = IniFile::FromText("[L]\nB=1\n; A=comment\nA=2\nb=3\nnot a key\nC=\n[M]\nD=4\n");
    // Keys are listed in first-appearance order, each once regardless of case (b is dropped as a
    // copy of B); comments and lines without = are skipped, the empty-valued C is kept, the
    // section name matches in lower case, and M's D stays out.
    QCOMPARE(ini.ReadSection("l"), QStringList({"B", "A", "C"}));
    // A missing section gives an empty list rather than failing.
    QCOMPARE(ini.ReadSection("missing"), QStringList());
}

// Each value is something the reader would otherwise trim, unquote, treat as a comment or as a
// header, so the writer has to protect it.
void TestIniFile::valueReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << "Soggiorno";
    QTest::newRow("inner blanks") << "Camera da letto";
    QTest::newRow("leading and trailing blanks") << "  Sala  ";
    QTest::newRow("tabs") << "\tSala\t";
    QTest::newRow("= and ;") << "a=b; c";
    QTest::newRow("starts with ;") << ";Sala";
    QTest::newRow("looks like a section") << "[SENS]";
    QTest::newRow("quoted") << "\"Sala\"";
    QTest::newRow("single-quoted") << "'Sala'";
    QTest::newRow("two quotes") << "\"\"";
    QTest::newRow("one quote") << "\"";
    QTest::newRow("quote inside") << "L'ingresso";
    QTest::newRow("accents and symbols") << QString::fromUtf8("Càmera ñ € ü");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    // The explicit length keeps all four characters, including the control and high ones.
    QTest::newRow("control bytes") << QString::fromLatin1("a\x01\x7F\xFF", 4);
}

void TestIniFile::valueReadsBackAsWritten()
{
    QFETCH(QString, value);
    IniFile ini;
    // A second key after NAME0 shows whether the written value spilled into the next line or
    // swallowed it; ReadSection must list exactly the two keys.
    ini.WriteString("LISTSENS", "NAME0", value);
    ini.WriteString("LISTSENS", "IPADDR0", "192.168.1.1");
    // Read back first from memory, then again after a round trip through ToText and FromText.
    QCOMPARE(ini.ReadString("LISTSENS", "NAME0", "default"), value);
    const IniFile reread = IniFile::FromText(ini.ToText());
    QCOMPARE(reread.ReadString("LISTSENS", "NAME0", "default"), value);
    QCOMPARE(reread.ReadSection("LISTSENS"), QStringList({"NAME0", "IPADDR0"}));
}

void TestIniFile::lineBreaksInAValueCannotAddKeys()
{
    IniFile ini;
    // The value holds CR LF, a section header and a key line.
    ini.WriteString("LISTSENS", "NAME0", "Sala\r\n[SENS]\nIP=10.9.9.9");
    const IniFile reread = IniFile::FromText(ini.ToText());
    // Each CR and LF becomes one blank, so "Sala\r\n" reads as "Sala" with two blanks and the
    // injected header and key stay inside the value.
    QCOMPARE(reread.ReadString("LISTSENS", "NAME0", "default"), QString("Sala  [SENS] IP=10.9.9.9"));
    QCOMPARE(reread.ReadSection("SENS"), QStringList());
    QCOMPARE(reread.ReadSection("LISTSENS"), QStringList({"NAME0"}));
}

// Lower-case section and key names, a comment, blanks around NETTYPE, a blank line and a quoted
// value test what a write must leave untouched.
void TestIniFile::writingKeepsTheRestOfTheFile()
{
    IniFile ini = IniFile::FromText("; my thermostats\r\n"
                                    "[sens]\r\n"
                                    "NETTYPE = 0 \r\n"
                                    "ip=1.2.3.4\r\n"
                                    "\r\n"
                                    "[OTHER]\r\n"
                                    "X=\"kept\"\r\n");
    ini.WriteString("SENS", "IP", "10.0.0.5");
    ini.WriteInteger("SENS", "EXTRA", 3);
    ini.WriteString("LISTSENS", "NAME0", "Sala");
    // The existing ip line is rewritten with the key name as passed; EXTRA goes after the
    // section's last key but before the blank line; the new LISTSENS section is added at the end;
    // every other line, including the [sens] header, keeps its bytes.
    QCOMPARE(ini.ToText(), QByteArray("; my thermostats\r\n"
                                      "[sens]\r\n"
                                      "NETTYPE = 0 \r\n"
                                      "IP=10.0.0.5\r\n"
                                      "EXTRA=3\r\n"
                                      "\r\n"
                                      "[OTHER]\r\n"
                                      "X=\"kept\"\r\n"
                                      "[LISTSENS]\r\n"
                                      "NAME0=Sala\r\n"));
}

// Each row is a file before and after changing only IP, so any other byte change comes from how
// the text is encoded when written.
void TestIniFile::writtenInTheEncodingItWasRead_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QString text = QString::fromUtf8("; Càmera\r\n[SENS]\r\nIP=127.0.0.2\r\n[LISTSENS]\r\nNAME0=Sala\r\n");
    const QString written = QString::fromUtf8("; Càmera\r\n[SENS]\r\nIP=127.0.0.3\r\n[LISTSENS]\r\nNAME0=Sala\r\n");
    QTest::newRow("UTF-16 LE") << utf16(text, QStringConverter::Utf16LE) << utf16(written, QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE") << utf16(text, QStringConverter::Utf16BE) << utf16(written, QStringConverter::Utf16BE);
    // The UTF-8 mark is kept when the file had it, and not added when it didn't (next row).
    QTest::newRow("UTF-8 with byte order mark") << "\xEF\xBB\xBF" + text.toUtf8() << "\xEF\xBB\xBF" + written.toUtf8();
    QTest::newRow("UTF-8") << text.toUtf8() << written.toUtf8();
    // Latin-1 input is written back as UTF-8, so the accented comment changes bytes; toLatin1
    // works because every character of the text fits Latin-1.
    QTest::newRow("Latin-1 becomes UTF-8") << text.toLatin1() << written.toUtf8();
    // Only a mark at the very start of the file counts; one starting a later line is kept as text
    // bytes.
    QTest::newRow("a mark starting a later line is text")
        << QByteArray("[SENS]\r\nIP=127.0.0.2\r\n\xEF\xBB\xBF; nota\r\n")
        << QByteArray("[SENS]\r\nIP=127.0.0.3\r\n\xEF\xBB\xBF; nota\r\n");
    // A lone CR and a lone LF are both written back as CR LF.
    QTest::newRow("other line ends become CR LF")
        << QByteArray("[SENS]\rIP=127.0.0.2\n") << QByteArray("[SENS]\r\nIP=127.0.0.3\r\n");
}

void TestIniFile::writtenInTheEncodingItWasRead()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    IniFile ini = IniFile::FromText(before);
    ini.WriteString("SENS", "IP", "127.0.0.3");
    QCOMPARE(ini.ToText(), after);
}

// One byte that is not UTF-8 (a name typed in an older editor) must not turn every other
// accented name into double-encoded text when the file is written back.
void TestIniFile::oneLatin1LineLeavesTheUtf8LinesAlone()
{
    // Each line is decoded by itself: NAME0 and NAME2 are UTF-8 and NAME1 Latin-1.
    const IniFile ini = IniFile::FromText("[LISTSENS]\nNAME0=Cam\xC3\xA8ra\nNAME1=Sal\xE8\nNAME2=\xE2\x82\xAC\n");
    // Output is all UTF-8 with CR LF, so only NAME1's bytes differ from the input.
    QCOMPARE(ini.ToText(), QString::fromUtf8("[LISTSENS]\r\nNAME0=Camèra\r\nNAME1=Salè\r\nNAME2=€\r\n").toUtf8());
}

void TestIniFile::deleteKeyRemovesEveryCopy()
{
    // L holds NAME0 and name0, copies differing only in case; M holds its own NAME0.
    IniFile ini = IniFile::FromText("[L]\nNAME0=a\nIPADDR0=b\nname0=c\n[M]\nNAME0=d\n");
    // Section and key are matched without case, and every copy in L goes.
    ini.DeleteKey("l", "NAME0");
    // Deleting a key or section that doesn't exist changes nothing and must not fail.
    ini.DeleteKey("L", "missing");
    ini.DeleteKey("missing", "NAME0");
    QCOMPARE(ini.ReadSection("L"), QStringList({"IPADDR0"}));
    // The same key in another section is untouched.
    QCOMPARE(ini.ReadString("M", "NAME0", "default"), QString("d"));
}

void TestIniFile::writingToACopyLeavesTheOriginal()
{
    const IniFile original = IniFile::FromText("[S]\nK=1\nL=2\n");
    // The copy is independent of the original: changing it must not reach the original's lines.
    IniFile copy = original;
    copy.WriteString("S", "K", "changed");
    copy.DeleteKey("S", "L");
    QCOMPARE(original.ToText(), QByteArray("[S]\r\nK=1\r\nL=2\r\n"));
    // The deleted key's line is removed entirely, not left empty.
    QCOMPARE(copy.ToText(), QByteArray("[S]\r\nK=changed\r\n"));
}

void TestIniFile::loadMissingFileGivesEmptyDocument()
{
    QTemporaryDir folder;
    // Starts with content so the test shows that Load replaces it rather than merges.
    IniFile ini = IniFile::FromText("[S]\nK=x\n");
    QString error;
    // A file that doesn't exist is no error: Load succeeds and leaves an empty document.
    QVERIFY(ini.Load(folder.filePath("missing.ini"), &error));
    QCOMPARE(ini.ReadSection("S"), QStringList());
    // The empty document writes no bytes at all, not even a line end.
    QCOMPARE(ini.ToText(), QByteArray());
}

void TestIniFile::loadFailsClearlyWhenPathIsNotAFile_data()
{
    QTest::addColumn<NotAFile::Kind>("kind");
    QTest::newRow("folder") << NotAFile::Kind::Folder;
    QTest::newRow("named pipe") << NotAFile::Kind::NamedPipe; // would wait for a writer for ever
}

void TestIniFile::loadFailsClearlyWhenPathIsNotAFile()
{
    QFETCH(NotAFile::Kind, kind);
    QTemporaryDir folder;
    // The NotAFile object creates the folder or pipe at the path and lives until the test ends.
    const NotAFile notAFile(folder.filePath("tepidora.ini"), kind);
    // Checked first, so a failure to create the folder or pipe can't pass for Load refusing it.
    QVERIFY(notAFile.IsValid());
    IniFile ini = IniFile::FromText("[S]\nK=x\n");
    QString error;
    // Load must return false with a message instead of reading or blocking.
    QVERIFY(!ini.Load(folder.filePath("tepidora.ini"), &error));
    QVERIFY(!error.isEmpty());
}

void TestIniFile::saveAndLoadRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("tepidora.ini");
    IniFile written;
    written.WriteString("SENS", "IP", "192.168.1.1");
    written.WriteInteger("SENS", "NETTYPE", 1);
    // The name has outer blanks and inner quotes, both of which the writer has to protect.
    written.WriteString("LISTSENS", "NAME0", QString::fromUtf8(" Càmera \"1\" "));
    QString error;
    // QVERIFY2 shows Save's message if it fails.
    QVERIFY2(written.Save(path, &error), qPrintable(error));

    IniFile read;
    QVERIFY(read.Load(path, &error));
    // The loaded text must equal the text that was saved, byte for byte.
    QCOMPARE(read.ToText(), written.ToText());
    QCOMPARE(read.ReadString("LISTSENS", "NAME0", "default"), QString::fromUtf8(" Càmera \"1\" "));
}

void TestIniFile::saveFailsClearlyAndLeavesNothingBehind()
{
    QTemporaryDir folder;
    // A folder sits where the file should go.
    QVERIFY(QDir(folder.path()).mkdir("tepidora.ini"));
    IniFile ini;
    ini.WriteString("SENS", "IP", "192.168.1.1");
    QString error;
    QVERIFY(!ini.Save(folder.filePath("tepidora.ini"), &error));
    QVERIFY(!error.isEmpty());
    // The failed Save leaves the folder where it was.
    QVERIFY(QFileInfo(folder.filePath("tepidora.ini")).isDir());

    error.clear();
    // A path into a folder that doesn't exist must also fail with a message.
    QVERIFY(!ini.Save(folder.filePath("missing/tepidora.ini"), &error));
    QVERIFY(!error.isEmpty());
    // AllEntries counts folders too, so the only entry must be the tepidora.ini folder: neither
    // Save left a file behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"tepidora.ini"}));
}

// The macro builds main with a QCoreApplication; the slots come from the class declaration, so the
// test defined below it still runs.
QTEST_GUILESS_MAIN(TestIniFile)
void TestIniFile::fullDiskKeepsTheEarlierFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("tepidora.ini");
    IniFile earlier;
    earlier.WriteString("SENS", "IP", "127.0.0.2");
    // Save is called without an error pointer, which the call allows.
    QVERIFY(earlier.Save(path));
    const QByteArray earlierText = earlier.ToText();

    IniFile longer = earlier;
    // The earlier text is 22 bytes; the hundred lines add about 1,800 more, far past the 64 given
    // to FileSizeLimit below.
    for (int i = 0; i < 100; ++i)
        longer.WriteString("LISTSENS", QStringLiteral("NAME%1").arg(i), QStringLiteral("Soggiorno"));
    QString error;
    {
        // The braces end the limit before the file is reopened, so only the Save runs under it.
        const FileSizeLimit limit(64);
        QVERIFY(!longer.Save(path, &error));
    }
    QVERIFY(!error.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The failed Save must neither truncate nor partly overwrite the earlier file.
    QCOMPARE(file.readAll(), earlierText);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"tepidora.ini"}); // no temporary left behind
}

#include "tst_inifile.moc"
