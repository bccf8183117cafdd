// The status and settings operations against tepidora-sim, without any window: the frames each
// sends in order, what each finishes with, the send's upload and what the replies tell the model.
#include <QTest>
#include <memory>

#include "link/frames.h"
#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "sim/simthermostat.h"
#include "sim/simweb.h"
#include "status/settingsmessages.h"
#include "status/statusoperations.h"
#include "tests/loopback.h"
#include "tests/status/statuspackets.h"

// Registers UploadResult with Qt's meta-type system, so uploadEnds_data can use it as a column
// type and uploadEnds can QFETCH it.
Q_DECLARE_METATYPE(UploadResult)

namespace {
// Every test points its operations at this address, and init has the sim listen on it, so both
// sides meet without a real device.
const QString SimAddress = QString(Loopback::StatusOperationsSim);
// Ceiling for each wait. A QTRY macro that runs out fails the test, while the send helper only
// warns and hands back an empty SettingsSent, so the comparisons that follow it fail instead.
constexpr int WaitMs = 10000;

// The exact frames the operations are expected to send for each request. The tests compare them
// against the sim's Received() list in order, so any change in how a request is framed shows up as
// a mismatch.
const QString StatusRequest = QStringLiteral("*MK1600*#");
const QString NameRequest = QStringLiteral("*MK1900*#");
const QString AdvancedRequest = QStringLiteral("*MK1B00*#");
const QString MacRequest = QStringLiteral("*MK1800*#");
// 20,0 °C, Auto, summer, 0 days, web off, delta 2; correction 0, sensitivity medium.
const QString SettingsMessage = QStringLiteral("*MK170E*C8000100000002#");
// The advanced message every RecordingSource hands out. It is what sendGoesOutInOrder expects to
// see right after SettingsMessage.
const QString AdvancedMessage = QStringLiteral("*MK1C04*0001#");

// The source of a send: fixed messages, and what the connection had read when each was asked.
struct RecordingSource {
    // Each field is set when the send calls its builder, holding the reading the connection had at
    // that moment. It stays empty if that builder never ran.
    std::optional<SettingsReading> readBeforeSettings;
    std::optional<SettingsReading> readBeforeAdvanced;

    // Both lambdas capture this, so the RecordingSource must stay alive for as long as the send
    // can call its builders.
    SettingsMessageSource Source()
    {
        return {[this](const SettingsReading &read) {
                    readBeforeSettings = read;
                    return std::optional(SettingsMessage);
                },
                [this](const SettingsReading &read) {
                    readBeforeAdvanced = read;
                    return std::optional(AdvancedMessage);
                }};
    }
};

// Scans the frames for the first one with the clock prefix, because its contents depend on the
// moment it was sent and cannot be a constant. It returns an empty string if none went out, which
// then makes the list comparison fail.
QString clockMessageAt(const QStringList &received)
{
    for (const QString &message : received)
        if (message.startsWith("*MK030C*"))
            return message;
    return {};
}

} // namespace

// init builds a fresh sim, web service and link for every test function, so OnFrame overrides and
// the sim's fields never carry over between tests or rows.
class TestStatusOperations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusReadReportsStatusAndName_data();
    void statusReadReportsStatusAndName();
    void settingsReadReportsBoth_data();
    void settingsReadReportsBoth();

    void sendGoesOutInOrder_data();
    void sendGoesOutInOrder();
    void refusedMessageEndsTheSend();
    void uploadCarriesTheReadBackUnderTheMac();
    void uploadEnds_data();
    void uploadEnds();

    void clockSetSendsThePcTime();

    void repliesTellTheModel();

private:
    // The sim answers frames of code with a reply of these data bytes.
    void answerWith(MessageCode code, const QByteArray &bytes);
    // Runs a SettingsSend to the end and returns its result. With no source given it uses a
    // throwaway RecordingSource.
    SettingsSent send(SettingsSend::Start start, const std::optional<SettingsUploadTarget> &upload,
                      RecordingSource *source = nullptr);

    // The operations are parented to the link, so the order in which cleanup resets these three
    // matters.
    std::unique_ptr<SimThermostat> sim;
    std::unique_ptr<SimWebService> service;
    std::unique_ptr<ThermostatLink> link;
};

// A QVERIFY failing in init skips the test function, so a port that is already taken surfaces here
// rather than as a timeout later.
void TestStatusOperations::init()
{
    sim = std::make_unique<SimThermostat>();
    QVERIFY(sim->Listen(SimAddress));
    service = std::make_unique<SimWebService>();
    QVERIFY(service->Listen(Loopback::StatusOperationsService, 0));
    link = std::make_unique<ThermostatLink>();
}

void TestStatusOperations::cleanup()
{
    // The link goes first because it owns every operation created with link.get() as parent.
    // Resetting it deletes them before the sim and service they talk to are destroyed.
    link.reset();
    service.reset();
    sim.reset();
}

void TestStatusOperations::answerWith(MessageCode code, const QByteArray &bytes)
{
    // Replaces the sim's own reply for this code. The lambda holds copies of code and bytes, so it
    // stays valid after answerWith returns.
    sim->OnFrame(code, [code, bytes](const Packet &) {
        // Frames::Build takes a vector of unsigned bytes, so the QByteArray is copied across byte
        // by byte.
        return QStringList{Frames::Build(code, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))};
    });
}

SettingsSent TestStatusOperations::send(SettingsSend::Start start, const std::optional<SettingsUploadTarget> &upload,
                                        RecordingSource *source)
{
    // Used only when the caller passes no source. It lives until this function returns, which is
    // after Finished or the timeout.
    RecordingSource unrecorded;
    std::optional<SettingsSent> sent;
    // The operation is never started explicitly here; the test relies on it running once built and
    // on the event loop that qWaitFor spins.
    auto *sending =
        new SettingsSend(*link, SimAddress, (source ? source : &unrecorded)->Source(), upload, link.get(), start);
    // The result is captured by reference into a local optional that qWaitFor polls.
    connect(sending, &SettingsSend::Finished, this, [&sent](const SettingsSent &result) { sent = result; });
    if (!QTest::qWaitFor([&] { return sent.has_value(); }, WaitMs))
        qWarning("the send did not finish");
    return sent.value_or(SettingsSent{});
}

void TestStatusOperations::statusReadReportsStatusAndName_data()
{
    // An empty QByteArray means no override, so the sim builds its full status reply from its own
    // fields.
    QTest::addColumn<QByteArray>("statusBytes"); // empty: the sim's own full reply
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete") << QByteArray() << true;
    // A status reply cut to sixteen bytes yields no status, yet the name is still read and
    // reported.
    QTest::newRow("sixteen bytes") << StatusBytes().data().left(16) << false;
}

void TestStatusOperations::statusReadReportsStatusAndName()
{
    QFETCH(QByteArray, statusBytes);
    QFETCH(bool, complete);
    if (!statusBytes.isEmpty())
        answerWith(MessageCode::Status, statusBytes);
    // Set before the read so the sim's own full reply carries 231 and mode 3. In the sixteen-byte
    // row the override replaces that reply.
    sim->status.roomTemp = 231;
    sim->status.mode = 3;

    std::optional<StatusReading> read;
    auto *reading = new StatusRead(*link, SimAddress, link.get());
    connect(reading, &StatusRead::Finished, this, [&read](const StatusReading &result) { read = result; });
    QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), WaitMs);

    // A status read asks for the status first and the name second, whatever the status reply held.
    QCOMPARE(sim->Received(), (QStringList{StatusRequest, NameRequest}));
    QCOMPARE(read->name, QString("Simulatore"));
    QCOMPARE(read->status.has_value(), complete);
    if (complete) {
        QCOMPARE(read->status->roomTemperature, 231);
        QCOMPARE(read->status->mode, 3);
    }
}

void TestStatusOperations::settingsReadReportsBoth_data()
{
    QTest::addColumn<QByteArray>("advancedBytes"); // empty: the sim's own full reply
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete") << QByteArray() << true;
    // A one-byte advanced reply is too short, so the reading keeps its status but Complete() is
    // false.
    QTest::newRow("one advanced byte") << QByteArray("\x10", 1) << false;
}

void TestStatusOperations::settingsReadReportsBoth()
{
    QFETCH(QByteArray, advancedBytes);
    QFETCH(bool, complete);
    if (!advancedBytes.isEmpty())
        answerWith(MessageCode::AdvancedRequest, advancedBytes);
    sim->status.delta = 7;
    // Correction -15 and sensitivity 2, checked below only when the reply is full.
    sim->advanced = {-15, 2};

    std::optional<SettingsReading> read;
    auto *reading = new SettingsRead(*link, SimAddress, link.get());
    connect(reading, &SettingsRead::Finished, this, [&read](const SettingsReading &result) { read = result; });
    QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), WaitMs);

    QCOMPARE(sim->Received(), (QStringList{StatusRequest, AdvancedRequest}));
    // The status is present in both rows; only the advanced half decides Complete().
    QVERIFY(read->status);
    QCOMPARE(read->status->delta, 7);
    QCOMPARE(read->Complete(), complete);
    if (complete) {
        QCOMPARE(read->advanced->correction, -15);
        QCOMPARE(read->advanced->sensitivity, 2);
    }
}

void TestStatusOperations::sendGoesOutInOrder_data()
{
    // The four rows cover every pairing of reading first and uploading.
    QTest::addColumn<bool>("readFirst");
    QTest::addColumn<bool>("upload");
    QTest::newRow("send") << false << false;
    QTest::newRow("send with upload") << false << true;
    QTest::newRow("read first") << true << false;
    QTest::newRow("read first, with upload") << true << true;
}

// The settings, advanced and clock messages, the read-back and, with the upload, the MAC request;
// reading first puts the read in front, and the source builds from it.
void TestStatusOperations::sendGoesOutInOrder()
{
    QFETCH(bool, readFirst);
    QFETCH(bool, upload);
    // The sim starts at delta 7, so a read-first reading shows 7. The settings message then sets
    // it to 2, which the read-back must show.
    sim->status.delta = 7;

    RecordingSource source;
    const QDateTime before = QDateTime::currentDateTime();
    // With no target the send makes no upload and asks for no MAC.
    const std::optional<SettingsUploadTarget> target =
        upload ? std::optional(SettingsUploadTarget{[this] { return std::optional(QUrl(service->BaseUrl())); }})
               : std::nullopt;
    const SettingsSent sent =
        send(readFirst ? SettingsSend::Start::ReadFirst : SettingsSend::Start::WithSend, target, &source);
    const QDateTime after = QDateTime::currentDateTime();

    // Taken from what the sim received, since the clock frame depends on when it was built.
    const QString clock = clockMessageAt(sim->Received());
    QStringList expected = readFirst ? QStringList{StatusRequest, AdvancedRequest} : QStringList{};
    // Expected order: an optional leading read, then settings, advanced and clock messages, then
    // the read-back of status and advanced. In the upload rows the MAC request comes last.
    expected << SettingsMessage << AdvancedMessage << clock << StatusRequest << AdvancedRequest;
    if (upload)
        expected << MacRequest;
    QCOMPARE(sim->Received(), expected);

    // The reported clock time must fall between the moments just before and just after the send,
    // and must be the time encoded in the frame the sim got.
    QVERIFY(before <= sent.clockSent && sent.clockSent <= after);
    QCOMPARE(clock, ClockFrame(sent.clockSent));
    // The read-back holds what the thermostat kept of the messages: 20,0 °C, delta 2.
    QVERIFY(sent.readBack.Complete());
    QCOMPARE(sent.readBack.status->manualTemperature, 200);
    QCOMPARE(sent.readBack.status->delta, 2);
    QCOMPARE(sent.mac, upload ? sim->mac : QString());
    QCOMPARE(sent.upload, upload ? UploadResult::Sent : UploadResult::NotAsked);
    QCOMPARE(service->Requests().size(), upload ? 1 : 0);

    // Both builders run in every row. Without a read first, the reading given to the settings
    // builder is incomplete.
    QVERIFY(source.readBeforeSettings && source.readBeforeAdvanced);
    QCOMPARE(source.readBeforeSettings->Complete(), readFirst);
    if (readFirst)
        QCOMPARE(source.readBeforeSettings->status->delta, 7);
}

// A builder that refuses abandons the send: nothing after it goes out, and it fails as refused.
void TestStatusOperations::refusedMessageEndsTheSend()
{
    // The advanced builder abandons the link's current operation and returns nothing, which stands
    // for a refused message.
    const SettingsMessageSource source{[](const SettingsReading &) { return std::optional(SettingsMessage); },
                                       [this](const SettingsReading &) -> std::optional<QString> {
                                           link->AbandonCurrentOperation();
                                           return std::nullopt;
                                       }};
    std::optional<LinkFailure> failure;
    bool finished = false;
    auto *sending = new SettingsSend(*link, SimAddress, source, std::nullopt, link.get());
    connect(sending, &SettingsSend::Finished, this, [&finished] { finished = true; });
    // Failed comes from the ThermostatOperation base. The send reports it instead of Finished.
    connect(sending, &ThermostatOperation::Failed, this, [&failure](LinkFailure reason) { failure = reason; });
    QTRY_VERIFY_WITH_TIMEOUT(failure.has_value(), WaitMs);

    QCOMPARE(*failure, LinkFailure::Refused);
    QVERIFY(!finished);
    // Only the settings message reached the sim; the advanced, clock, read-back and MAC frames
    // never went out.
    QCOMPARE(sim->Received(), QStringList{SettingsMessage});
}

// The upload carries the read-back's correction and sensitivity, not what was sent: the sim
// acknowledges the advanced message without keeping it.
void TestStatusOperations::uploadCarriesTheReadBackUnderTheMac()
{
    // The sim answers the advanced message with an empty frame of the same code and does not store
    // it, so sim->advanced keeps {-15, 9} for the read-back.
    sim->OnFrame(MessageCode::Advanced,
                 [](const Packet &) { return QStringList{Frames::Build(MessageCode::Advanced)}; });
    sim->advanced = {-15, 9};
    sim->mac = QStringLiteral("00066612ab34");

    const SettingsSent sent = send(SettingsSend::Start::WithSend,
                                   SettingsUploadTarget{[this] { return std::optional(QUrl(service->BaseUrl())); }});

    QCOMPARE(sent.upload, UploadResult::Sent);
    QCOMPARE(service->Requests().size(), 1);
    // The form values in order. dt carries the sim's MAC, and sb and cr carry the read-back's
    // sensitivity 9 and correction -15 rather than what AdvancedMessage held.
    const QList<QPair<QString, QString>> expected{
        {"cc", "Tepidora"}, {"ac", "2"}, {"dt", "00066612ab34"}, {"sb", "9"}, {"cr", "-15"}};
    QCOMPARE(service->Requests()[0].Values(), expected);
}

void TestStatusOperations::uploadEnds_data()
{
    QTest::addColumn<QByteArray>("advancedBytes"); // empty: the sim's own full reply
    QTest::addColumn<bool>("address");
    QTest::addColumn<int>("serviceStatus");
    QTest::addColumn<UploadResult>("result");
    QTest::addColumn<int>("requests");

    QTest::newRow("sent") << QByteArray() << true << 200 << UploadResult::Sent << 1;
    // A one-byte advanced reply makes the read-back incomplete, so the upload is skipped before
    // the address is asked for.
    QTest::newRow("read-back incomplete") << QByteArray("\x10", 1) << true << 200 << UploadResult::NotRead << 0;
    // The address function returns nothing, so no request is made even though the read-back is
    // complete.
    QTest::newRow("no address") << QByteArray() << false << 200 << UploadResult::NoServiceAddress << 0;
    // The service answers 500: one request was made and the result is Failed, carrying a failure
    // text.
    QTest::newRow("service fails") << QByteArray() << true << 500 << UploadResult::Failed << 1;
}

// The upload is made once, only with a read-back and an address; how it ended comes with the
// send's result, a failure with its text.
void TestStatusOperations::uploadEnds()
{
    QFETCH(QByteArray, advancedBytes);
    QFETCH(bool, address);
    QFETCH(int, serviceStatus);
    QFETCH(UploadResult, result);
    QFETCH(int, requests);
    if (!advancedBytes.isEmpty())
        answerWith(MessageCode::AdvancedRequest, advancedBytes);
    service->status = serviceStatus;
    int addressAsked = 0;
    // Counts how many times the send asks for the address, to show it is asked at most once.
    const SettingsUploadTarget target{[&]() -> std::optional<QUrl> {
        ++addressAsked;
        return address ? std::optional(QUrl(service->BaseUrl())) : std::nullopt;
    }};

    const SettingsSent sent = send(SettingsSend::Start::WithSend, target);

    QCOMPARE(sent.upload, result);
    QCOMPARE(service->Requests().size(), requests);
    QCOMPARE(addressAsked, result == UploadResult::NotRead ? 0 : 1);
    QCOMPARE(sent.failureText.isEmpty(), result != UploadResult::Failed);
    // In every row the MAC request is still the last frame sent, even when the upload is then
    // skipped.
    QCOMPARE(sim->Received().last(), MacRequest);
}

void TestStatusOperations::clockSetSendsThePcTime()
{
    std::optional<QDateTime> sent;
    const QDateTime before = QDateTime::currentDateTime();
    auto *setting = new ClockSet(*link, SimAddress, link.get());
    connect(setting, &ClockSet::Finished, this, [&sent](const QDateTime &time) { sent = time; });
    QTRY_VERIFY_WITH_TIMEOUT(sent.has_value(), WaitMs);

    QVERIFY(before <= *sent && *sent <= QDateTime::currentDateTime());
    // A clock set sends one frame and nothing else, and the frame encodes the same time it
    // reports.
    QCOMPARE(sim->Received(), QStringList{ClockFrame(*sent)});
}

// Complete replies, and the name, reach the model; an incomplete one, or another code, tells nothing.
void TestStatusOperations::repliesTellTheModel()
{
    ThermostatModel model;
    // One counter for all three signals: it stays 0 after the rejected packets and reaches 3 after
    // the complete ones.
    int told = 0;
    connect(&model, &ThermostatModel::StatusRead, this, [&told] { ++told; });
    connect(&model, &ThermostatModel::AdvancedRead, this, [&told] { ++told; });
    connect(&model, &ThermostatModel::NameRead, this, [&told] { ++told; });

    // A sixteen-byte status, a one-byte advanced reply and a MAC packet: none of them may emit a
    // signal or fill the model.
    TellModel(model, MakePacket(MessageCode::Status, StatusBytes().data().left(16)));
    TellModel(model, MakePacket(MessageCode::AdvancedRequest, QByteArray("\x10", 1)));
    TellModel(model, MakePacket(MessageCode::Mac, QByteArray("0006661a2b3c")));
    QCOMPARE(told, 0);
    QVERIFY(!model.Status() && !model.Advanced());

    TellModel(model, StatusBytes().mode(2).delta(4).packet());
    // The first byte 0xFB reads as signed -5 for the correction, and the second byte gives
    // sensitivity 2.
    TellModel(model, MakePacket(MessageCode::AdvancedRequest, QByteArray("\xFB\x02", 2)));
    TellModel(model, MakePacket(MessageCode::Name, QByteArray("Soggiorno")));
    QCOMPARE(told, 3);
    QCOMPARE(model.Status()->mode, 2);
    QCOMPARE(model.Status()->delta, 4);
    QCOMPARE(model.Advanced()->correction, -5);
    QCOMPARE(model.Advanced()->sensitivity, 2);
    QCOMPARE(model.Name(), QString("Soggiorno"));

    // A later incomplete status neither emits a signal nor clears the status already held: mode
    // stays 2.
    TellModel(model, MakePacket(MessageCode::Status, StatusBytes().data().left(16)));
    QCOMPARE(told, 3);
    QCOMPARE(model.Status()->mode, 2);
}

QTEST_MAIN(TestStatusOperations)
#include "tst_statusoperations.moc"
