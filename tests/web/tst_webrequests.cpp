// The web service's requests as plain functions: the service address, the two request
// addresses with their encoded queries, the upload's values and the registration's answers.
#include <QTest>
#include <QUrlQuery>

#include "web/webrequests.h"

namespace {
// The locales that readUpload reads the correction under: Italian writes decimals with a comma and
// groups thousands with a point, while the United States' English writes decimals with a point.
const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Unwraps the address that ServiceAddress accepts; std::get throws std::bad_variant_access on a
// problem, so only the rows' usable service addresses may be passed here.
QUrl base(const QString &text) { return std::get<QUrl>(Web::ServiceAddress(text)); }
} // namespace

// Data-driven Qt tests: each slot ending in _data fills a table of named rows, and the slot of the
// same name runs once per row, taking each column with QFETCH.
class TestWebRequests : public QObject {
    Q_OBJECT
private slots:
    void serviceAddress_data();
    void serviceAddress();
    void addressMessageNamesTheSetting();
    void registrationUrl_data();
    void registrationUrl();
    void uploadUrl_data();
    void uploadUrl();
    void readUpload_data();
    void readUpload();
    void registrationAnswers_data();
    void registrationAnswers();
};

void TestWebRequests::serviceAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("problem"); // -1: usable

    // The column holds an int rather than the enum so that a usable address can be the -1 that no
    // AddressProblem takes; the expected problem is compared after casting it to int.
    const int usable = -1;
    const int missing = int(Web::AddressProblem::Missing);
    const int invalid = int(Web::AddressProblem::Invalid);
    // An empty or all-blank setting is Missing, not Invalid, so its message can say that the
    // address is not set at all.
    QTest::newRow("none") << "" << missing;
    QTest::newRow("blanks") << "   " << missing;
    QTest::newRow("http") << "http://127.0.0.81:8080/" << usable;
    // The scheme may be upper-case and the path absent; like every usable row, the result must
    // equal QUrl of the trimmed text, so nothing but the outer blanks is changed.
    QTest::newRow("https, upper-case scheme, no path") << "HTTPS://example.com" << usable;
    QTest::newRow("blanks around") << "  https://example.com/servizio  " << usable;
    // Invalid covers any scheme but http and https, no scheme, no host, a query or fragment of its
    // own, a port above 65535 and a blank inside the host.
    QTest::newRow("ftp") << "ftp://example.com/" << invalid;
    QTest::newRow("no scheme") << "example.com/servizio" << invalid;
    QTest::newRow("no host") << "http:///servizio" << invalid;
    QTest::newRow("a query") << "http://example.com/?a=1" << invalid;
    QTest::newRow("a fragment") << "http://example.com/#a" << invalid;
    QTest::newRow("port out of range") << "http://example.com:99999/" << invalid;
    QTest::newRow("blank in the host") << "http://exa mple.com/" << invalid;
}

void TestWebRequests::serviceAddress()
{
    QFETCH(QString, setting);
    QFETCH(int, problem);

    const std::variant<QUrl, Web::AddressProblem> address = Web::ServiceAddress(setting);
    if (problem < 0) {
        QVERIFY(std::holds_alternative<QUrl>(address));
        QCOMPARE(std::get<QUrl>(address), QUrl(setting.trimmed()));
    } else {
        QVERIFY(std::holds_alternative<Web::AddressProblem>(address));
        QCOMPARE(int(std::get<Web::AddressProblem>(address)), problem);
    }
}

void TestWebRequests::addressMessageNamesTheSetting()
{
    // Both kinds of problem must name the settings file's path, the [WEB] section and the URL key,
    // so the user learns where to write the address; the message is printed if the check fails.
    for (const Web::AddressProblem problem : {Web::AddressProblem::Missing, Web::AddressProblem::Invalid}) {
        const QString message = Web::AddressProblemMessage(problem, QStringLiteral("/home/u/tepidora.ini"));
        QVERIFY2(message.contains("/home/u/tepidora.ini") && message.contains("[WEB]") && message.contains("URL"),
                 qPrintable(message));
    }
}

void TestWebRequests::registrationUrl_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QByteArray>("expected");

    // The query keys always come in the order cc, us, pw, mc, and cc is Tepidora in every row.
    QTest::newRow("plain values, keys in order")
        << "http://127.0.0.81:8080/"
        << "mario"
        << "segreto"
        << "0006661a2b3c"
        << QByteArray("http://127.0.0.81:8080/regdevice.php?cc=Tepidora&us=mario&pw=segreto&mc=0006661a2b3c");
    // Without a final slash, regdevice.php is still added under servizio rather than put in its
    // place, so this row and the next give the same address.
    QTest::newRow("base path without a slash")
        << "https://example.com/servizio"
        << "u"
        << "p"
        << "m" << QByteArray("https://example.com/servizio/regdevice.php?cc=Tepidora&us=u&pw=p&mc=m");
    QTest::newRow("base path with a slash")
        << "https://example.com/servizio/"
        << "u"
        << "p"
        << "m" << QByteArray("https://example.com/servizio/regdevice.php?cc=Tepidora&us=u&pw=p&mc=m");
    // Worked example: & = # and the blank become %26 %3D %23 %20, é becomes its UTF-8 bytes
    // %C3%A9, € %E2%82%AC, and + / ? % become %2B %2F %3F %25, so none of them can split or change
    // the query.
    QTest::newRow("delimiters, blank, accents")
        << "http://h/" << QString::fromUtf8("a&b=c d#é") << QString::fromUtf8("p€ss+w/rd?%") << "m"
        << QByteArray("http://h/regdevice.php?cc=Tepidora&us=a%26b%3Dc%20d%23%C3%A9"
                      "&pw=p%E2%82%ACss%2Bw%2Frd%3F%25&mc=m");
    // Letters, digits and - . _ ~ are the unreserved characters and are left as they are.
    QTest::newRow("unreserved characters kept")
        << "http://h/"
        << "Az09-._~"
        << "~"
        << "m" << QByteArray("http://h/regdevice.php?cc=Tepidora&us=Az09-._~&pw=~&mc=m");
    // Empty values still send their key with an equals sign.
    QTest::newRow("empty values") << "http://h/"
                                  << ""
                                  << ""
                                  << "" << QByteArray("http://h/regdevice.php?cc=Tepidora&us=&pw=&mc=");
    // fromLatin1 turns the byte 0xFF into the character U+00FF, which is encoded as its UTF-8
    // bytes %C3%BF; the control byte 0x01 becomes %01 and even the colon is escaped, as %3A.
    QTest::newRow("MAC text with any byte")
        << "http://h/"
        << "u"
        << "p" << QString::fromLatin1("\xff\x01:")
        << QByteArray("http://h/regdevice.php?cc=Tepidora&us=u&pw=p&mc=%C3%BF%01%3A");
}

void TestWebRequests::registrationUrl()
{
    QFETCH(QString, service);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, mac);
    QFETCH(QByteArray, expected);

    // The braces give the registration's values in the order user, password, MAC.
    const QUrl url = Web::RegistrationUrl(base(service), {user, password, mac});
    QVERIFY(url.isValid());
    // The exact encoded bytes are checked first; the decoded values below then show that the
    // encoding loses nothing.
    QCOMPARE(url.toEncoded(), expected);
    // What the service decodes is what was typed.
    const QUrlQuery query(url);
    // FullyDecoded undoes every percent escape, so the values read back are the characters typed.
    QCOMPARE(query.queryItemValue("us", QUrl::FullyDecoded), user);
    QCOMPARE(query.queryItemValue("pw", QUrl::FullyDecoded), password);
    QCOMPARE(query.queryItemValue("mc", QUrl::FullyDecoded), mac);
}

void TestWebRequests::uploadUrl_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("correction");
    QTest::addColumn<QByteArray>("query");

    // The sensitivity goes into sb and the correction into cr unchanged, in tenths; ac=2 and the
    // MAC text in dt are fixed. As the row names show, 0 is high, 1 medium and 2 low.
    QTest::newRow("low, negative") << 2 << -15 << QByteArray("cc=Tepidora&ac=2&dt=0006661a2b3c&sb=2&cr=-15");
    QTest::newRow("high, zero") << 0 << 0 << QByteArray("cc=Tepidora&ac=2&dt=0006661a2b3c&sb=0&cr=0");
    QTest::newRow("medium, positive") << 1 << 90 << QByteArray("cc=Tepidora&ac=2&dt=0006661a2b3c&sb=1&cr=90");
}

void TestWebRequests::uploadUrl()
{
    QFETCH(int, sensitivity);
    QFETCH(int, correction);
    QFETCH(QByteArray, query);

    // The base has no final slash, yet tepidora.php follows it after a single slash.
    const QUrl url = Web::UploadUrl(base("http://127.0.0.81:8080"), {"0006661a2b3c", sensitivity, correction});
    QCOMPARE(url.toEncoded(), "http://127.0.0.81:8080/tepidora.php?" + query);
}

void TestWebRequests::readUpload_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("tenths");

    // The correction text is read in whole tenths under the given locale: "-1,5" gives -15, and
    // the sensitivity passes through unchanged.
    QTest::newRow("low, -1,5") << Italian << "-1,5" << 2 << true << -15;
    QTest::newRow("medium, 1,5") << Italian << "1,5" << 1 << true << 15;
    QTest::newRow("high, -0,8") << Italian << "-0,8" << 0 << true << -8;
    // A sensitivity outside 0 to 2 is not checked here: 9 is accepted as it is.
    QTest::newRow("reported 9 goes as it is") << Italian << "0" << 9 << true << 0;
    // A second decimal is refused rather than rounded, so "0,25" never becomes 2 or 3 tenths.
    QTest::newRow("second decimal, as the send refuses it") << Italian << "0,25" << 0 << false << 0;
    QTest::newRow("English point") << English << "-1.5" << 2 << true << -15;
    // Under Italian settings the point is not a decimal sign, and a group separator is not
    // accepted either, so "-1.5" and "1.000" are refused.
    QTest::newRow("point under Italian settings") << Italian << "-1.5" << 0 << false << 0;
    QTest::newRow("group separator") << Italian << "1.000" << 0 << false << 0;
    QTest::newRow("not a number") << Italian << "abc" << 0 << false << 0;
    QTest::newRow("empty") << Italian << "" << 0 << false << 0;
}

void TestWebRequests::readUpload()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, correction);
    QFETCH(int, sensitivity);
    QFETCH(bool, valid);
    QFETCH(int, tenths);

    const std::optional<Web::Upload> upload = Web::ReadUpload({correction, sensitivity}, locale);
    // A refused row checks only that there is no value; its tenths column is not read.
    QCOMPARE(upload.has_value(), valid);
    if (upload) {
        QCOMPARE(upload->sensitivity, sensitivity);
        QCOMPARE(upload->correction, tenths);
    }
}

void TestWebRequests::registrationAnswers_data()
{
    // AnswerOf maps the exact body bytes to the message shown and to whether the registration
    // dialog closes.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");

    const QString registered = QStringLiteral("Registrazione avvenuta con successo");
    const QString refused = QStringLiteral("Nome utente o password non validi");
    const QString neverOnline = QStringLiteral("Sensore mai connesso al web");
    const QString invalid = QStringLiteral("Risposta non valida");
    // "0" and "3" both close the dialog, the second with a warning that the sensor has never been
    // online; "4" keeps it open so the user can type the name and password again.
    QTest::newRow("0") << QByteArray("0") << registered << true;
    QTest::newRow("3") << QByteArray("3") << neverOnline << true;
    QTest::newRow("4") << QByteArray("4") << refused << false;
    // Nothing is trimmed or parsed: a line end, a blank, a leading zero, an empty body or the
    // digit inside a web page all give the invalid answer.
    QTest::newRow("0 and a line feed") << QByteArray("0\n") << invalid << false;
    QTest::newRow("0 and CR LF") << QByteArray("0\r\n") << invalid << false;
    QTest::newRow("blank and 0") << QByteArray(" 0") << invalid << false;
    QTest::newRow("00") << QByteArray("00") << invalid << false;
    QTest::newRow("4 and a blank") << QByteArray("4 ") << invalid << false;
    QTest::newRow("empty") << QByteArray() << invalid << false;
    QTest::newRow("a web page") << QByteArray("<html>0</html>") << invalid << false;
}

void TestWebRequests::registrationAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(bool, closes);

    const Web::RegistrationAnswer answer = Web::AnswerOf(body);
    QCOMPARE(answer.message, message);
    QCOMPARE(answer.closesDialog, closes);
}

// The test runs without a GUI, under a QCoreApplication.
QTEST_GUILESS_MAIN(TestWebRequests)
#include "tst_webrequests.moc"
