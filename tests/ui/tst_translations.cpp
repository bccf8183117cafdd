// The language the texts are shown in, and the translation files against the sources: lupdate,
// run over the sources as the test runs, must find every text translated and none left over.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "ui/translations.h"

namespace {

// Two minutes for lupdate to scan the sources. Past that, or on a nonzero exit, the run counts as
// failed, and its output becomes the one incomplete entry.
constexpr int LupdateTimeoutMs = 120000;

// What readTs gathers from one .ts file: the language attribute of its TS element, and one line
// per message a translator still has to deal with, or per reason the file could not be read.
struct TsFile {
    QString language;
    QStringList incomplete; // "unfinished: context: source", "vanished: ...": what a translator must do
};

// Walks the XML as a stream and remembers the last context name and source seen, so each
// translation element is judged against the message it belongs to. An unreadable file or broken
// XML adds an entry rather than ending the walk silently.
TsFile readTs(const QString &path)
{
    QFile file(path);
    TsFile ts;
    // A file that cannot be opened yields no language and a single entry, so the test fails naming
    // the path instead of passing on an empty list.
    if (!file.open(QIODevice::ReadOnly)) {
        ts.incomplete << QStringLiteral("cannot read %1").arg(path);
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        // Only start tags matter here. End tags, text and comments are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"TS") {
            // The target language comes from the root element, and incompleteAfterLupdate hands it
            // on to lupdate.
            ts.language = xml.attributes().value("language").toString();
        } else if (xml.name() == u"name") {
            // A context's name comes before its messages, so every later message is reported under
            // it until the next name.
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            // With IncludeChildElements, a source holding nested elements still gives its whole
            // text instead of a parse error.
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value("type").toString();
            const QString text = xml.readElementText();
            // A translation marked unfinished, or one with neither type nor text, still needs a
            // translator. Vanished and obsolete mark texts no source has any more. A finished
            // translation with text adds nothing. Example: type="unfinished" under context Cli
            // with source Ciao adds "unfinished: Cli: Ciao".
            if (type == u"unfinished" || (type.isEmpty() && text.isEmpty()))
                ts.incomplete << QStringLiteral("unfinished: %1: %2").arg(context, source);
            else if (type == u"vanished" || type == u"obsolete")
                ts.incomplete << QStringLiteral("vanished: %1: %2").arg(context, source);
        }
    }
    // A parse error stops the loop early, so it is reported with the path and the reader's
    // message.
    if (xml.hasError())
        ts.incomplete << QStringLiteral("%1: %2").arg(path, xml.errorString());
    return ts;
}

// lupdate brings a copy of the file up to date with the sources; what is then incomplete in it.
QStringList incompleteAfterLupdate(const QString &tsPath)
{
    // lupdate rewrites the file it is given, so it runs on a copy in a temporary folder that is
    // removed with the function. The file in the sources is never written.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(tsPath).fileName());
    if (!QFile::copy(tsPath, copy))
        return {QStringLiteral("cannot copy %1").arg(tsPath)};
    // The sources are in Italian, and the target language is read from the original file.
    // "-locations none" keeps file positions out of the copy.
    QStringList arguments{"-silent", "-locations",        "none",
                          "-I",      TEPIDORA_SOURCE_DIR, "-source-language",
                          "it",      "-target-language",  readTs(tsPath).language};
    // TEPIDORA_TEXT_FOLDERS is a list separated by blanks. Each name becomes a folder under the
    // source directory for lupdate to scan.
    for (const QString &folderName : QStringLiteral(TEPIDORA_TEXT_FOLDERS).split(u' '))
        arguments << QDir(QStringLiteral(TEPIDORA_SOURCE_DIR)).filePath(folderName);
    arguments << "-ts" << copy;
    QProcess lupdate;
    // Merged channels let the failure text quote lupdate's errors and ordinary output together.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(TEPIDORA_LUPDATE, arguments);
    // A run past the time-out and a nonzero exit both end in one entry holding whatever lupdate
    // printed.
    if (!lupdate.waitForFinished(LupdateTimeoutMs) || lupdate.exitCode() != 0)
        return {QStringLiteral("lupdate failed: %1").arg(QString::fromLocal8Bit(lupdate.readAll()))};
    // The copy is read back after lupdate: texts new in the sources show as unfinished, and texts
    // gone from them show as vanished.
    return readTs(copy).incomplete;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void chosenLanguage_data();
    void chosenLanguage();
    void requestedLanguage_data();
    void requestedLanguage();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void fileWithEntriesMissingNamesThem();
    void programsSpeakTheLanguageChosen_data();
    void programsSpeakTheLanguageChosen();
    // Last: it installs the English texts in this process.
    void englishTextsAreBuiltIn();
};

// As the rows show, a requested language with texts of its own wins. Otherwise the system list is
// walked in order, with the region dropped, and the first language with texts wins; English is the
// fallback. Example: de-DE then it-IT gives it, because German has no texts, and a request for de
// on an it-IT system gives it as well.
void TestTranslations::chosenLanguage_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Italian desktop") << "" << QStringList{"it-IT"} << "it";
    QTest::newRow("Swiss Italian") << "" << QStringList{"it-CH"} << "it";
    QTest::newRow("English desktop") << "" << QStringList{"en-GB"} << "en";
    QTest::newRow("German: no texts of its own") << "" << QStringList{"de-DE", "de"} << "en";
    QTest::newRow("German, then Italian") << "" << QStringList{"de-DE", "it-IT"} << "it";
    QTest::newRow("the C locale") << "" << QStringList{"C"} << "en";
    QTest::newRow("asked for Italian") << "it" << QStringList{"en-US"} << "it";
    QTest::newRow("asked for English") << "en" << QStringList{"it-IT"} << "en";
    QTest::newRow("asked for one without texts") << "de" << QStringList{"it-IT"} << "it";
}

void TestTranslations::chosenLanguage()
{
    QFETCH(QString, requested);
    QFETCH(QStringList, system);
    QFETCH(QString, chosen);
    QCOMPARE(Translations::Chosen(requested, system), chosen);
}

// --language is found with a separate value or joined by =, anywhere after the program's name. A
// --language with nothing after it, or the option given as the first argument, yields an empty
// request.
void TestTranslations::requestedLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("requested");
    QTest::newRow("none") << QStringList{"tepidora-cli", "status"} << "";
    QTest::newRow("separate value") << QStringList{"tepidora-cli", "--language", "en", "status"} << "en";
    QTest::newRow("with =") << QStringList{"tepidora-cli", "status", "--language=it"} << "it";
    QTest::newRow("no value") << QStringList{"tepidora-cli", "--language"} << "";
    QTest::newRow("the program's name is not an option") << QStringList{"--language=en"} << "";
}

void TestTranslations::requestedLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, requested);
    QCOMPARE(Translations::Requested(arguments), requested);
}

// Every file of translations/, a new language's too.
void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QDir(QStringLiteral(TEPIDORA_SOURCE_DIR)).filePath("translations"));
    // Rows are the .ts files present when the test runs, each named after its file.
    for (const QString &name : folder.entryList({"*.ts"}, QDir::Files))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, path);
    const QStringList incomplete = incompleteAfterLupdate(path);
    // Each incomplete entry goes on its own line of the failure message, so a failing run lists
    // every text still to translate or remove.
    QVERIFY2(incomplete.isEmpty(), qPrintable(incomplete.join(u'\n')));
}

// A file a translator has just begun: the texts it lacks and the one it holds that no source has
// any more are named.
void TestTranslations::fileWithEntriesMissingNamesThem()
{
    // The file is written to a temporary folder and then goes through the same lupdate run as the
    // real files.
    QTemporaryDir folder;
    const QString path = folder.filePath("tepidora_de.ts");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Its one message sits in a context no source has, so lupdate marks it vanished, while every
    // text of the real sources is new to a German file.
    file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="it">
<context>
    <name>Nessuno</name>
    <message>
        <source>Un testo che nessun sorgente ha</source>
        <translation>Ein Text, den keine Quelle hat</translation>
    </message>
</context>
</TS>
)");
    // Closing writes the text to disk before incompleteAfterLupdate copies the file.
    file.close();
    const QStringList incomplete = incompleteAfterLupdate(path);
    QVERIFY2(incomplete.contains("vanished: Nessuno: Un testo che nessun sorgente ha"),
             qPrintable(incomplete.join(u'\n')));
    // More than one entry shows that the sources' own texts were found as well. Entries come in
    // file order, so the first must be a new text placed ahead of the vanished one.
    QVERIFY2(incomplete.size() > 1, qPrintable(incomplete.join(u'\n')));
    QVERIFY2(incomplete.at(0).startsWith("unfinished: "), qPrintable(incomplete.at(0)));
}

// The first line of each program's help, in the environment a desktop gives it.
void TestTranslations::programsSpeakTheLanguageChosen_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("firstLine");
    const QString window = QStringLiteral(TEPIDORA_WINDOW);
    const QString cli = QStringLiteral(TEPIDORA_CLI);
    const QString bridge = QStringLiteral(TEPIDORA_BRIDGE);
    // A row sets only these variables; every other language variable is cleared before the program
    // starts.
    const QStringList italian{"LANG=it_IT.UTF-8"};
    const QStringList german{"LANG=de_DE.UTF-8"};
    QTest::newRow("window, Italian") << window << QStringList{"--help"} << italian << "Uso: tepidora [opzione]";
    // German has no texts, so a German desktop falls back to English.
    QTest::newRow("window, German desktop") << window << QStringList{"--help"} << german
                                            << "Usage: tepidora [option]";
    QTest::newRow("command line, Italian")
        << cli << QStringList{"--help"} << italian << "Uso: tepidora-cli [opzioni] COMANDO [opzioni del comando]";
    QTest::newRow("command line, English") << cli << QStringList{"--help"} << QStringList{"LANG=en_US.UTF-8"}
                                           << "Usage: tepidora-cli [options] COMMAND [command options]";
    // LANGUAGE lists de before it, so the program passes over German and speaks Italian.
    QTest::newRow("command line, German then Italian")
        << cli << QStringList{"--help"} << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:it"}
        << "Uso: tepidora-cli [opzioni] COMANDO [opzioni del comando]";
    // --language given ahead of --help overrides the Italian desktop.
    QTest::newRow("command line, asked for English on an Italian desktop")
        << cli << QStringList{"--language", "en", "--help"} << italian
        << "Usage: tepidora-cli [options] COMMAND [command options]";
    QTest::newRow("bridge, Italian") << bridge << QStringList{"--help"} << italian << "Uso: tepidora-bridge [opzioni]";
    QTest::newRow("bridge, German desktop") << bridge << QStringList{"--help"} << german
                                            << "Usage: tepidora-bridge [options]";
    QTest::newRow("bridge, asked for Italian") << bridge << QStringList{"--language=it", "--help"} << german
                                               << "Uso: tepidora-bridge [opzioni]";
}

void TestTranslations::programsSpeakTheLanguageChosen()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, firstLine);
    // The runner's environment is kept for everything else. The four variables that can pick a
    // language are removed first, so the machine's own settings cannot leak into a row.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        variables.remove(name);
    for (const QString &variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    // Thirty seconds to print the help and exit. Only the first line of standard output is
    // compared, and the exit code must also be zero.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0), firstLine);
    QCOMPARE(process.exitCode(), 0);
}

void TestTranslations::englishTextsAreBuiltIn()
{
    // Install changes the texts for the whole process. Italian is the source language, so getting
    // the text back in English shows that Install loaded English texts.
    Translations::Install("en");
    QCOMPARE(QCoreApplication::translate("Cli", "Il termostato ha inviato una risposta incompleta."),
             "The thermostat sent an incomplete reply.");
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
