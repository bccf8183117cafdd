// Writes the fuzz targets' seed inputs: valid frames, payloads, program and settings files,
// beacons and module listings, made with the program's and the simulator's own encoders, so
// a short run starts from inputs that reach the decoders' deep paths.
//   tepidora-fuzz-seeds tests/fuzz/seeds     (one folder per target inside it)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdint>
#include <vector>

#include "common/inifile.h"
#include "common/settingsrules.h"
#include "link/frames.h"
#include "programs/programfile.h"
#include "sensors/namewrite.h"
#include "sim/simbeacons.h"
#include "sim/simthermostat.h"

namespace {
// Set in main from the command-line argument before any seed is written. Each seed goes into a
// subfolder named after its fuzz target.
QDir root;
// Set by any write that cannot create its folder or cannot write all its bytes. The remaining
// seeds are still written, and main turns the flag into exit code 1.
bool failed = false;

// mkpath also succeeds when the folder already exists, so each call may make the target folder or
// reuse it. A short write counts as a failure, just as a failed open does.
void write(const QString &target, const QString &name, const QByteArray &bytes)
{
    if (!root.mkpath(target)) {
        failed = true;
        return;
    }
    QFile file(root.filePath(target + u'/' + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        failed = true;
}

// Every text passed here is ASCII, so each character becomes exactly one byte.
std::vector<std::uint8_t> latin1(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return {bytes.begin(), bytes.end()};
}

// Time and Temp of each point as little-endian words, as a program read is answered.
std::vector<std::uint8_t> pointBytes(const std::vector<ProgramPoint> &points)
{
    std::vector<std::uint8_t> bytes;
    // Each point gives its Time and then its Temp, in list order, which is the layout of a program
    // read reply.
    for (const ProgramPoint &point : points) {
        Frames::AppendWord(bytes, point.Time);
        Frames::AppendWord(bytes, point.Temp);
    }
    return bytes;
}

// Fills holidayDays so the decoded report can carry a holiday count. The seed below fills
// nextChange instead, because the status payload target requires that the two never appear
// together.
SimStatus holidayStatus()
{
    SimStatus status;
    status.mode = 3;
    status.holidayDays = 4;
    status.season = 0;
    status.web = true;
    return status;
}

SimStatus manualStatusWithNextChange()
{
    SimStatus status;
    status.mode = 0;
    // Two days plus 17:30, counted in minutes at 1440 per day: 2880 + 1020 + 30 = 3930.
    status.nextChange = 2 * 1440 + 17 * 60 + 30;
    status.weekday = 7;
    status.roomTemp = 0;
    return status;
}

// Each seed is one complete frame line from Frames::Build, stored as Latin-1 bytes for the frame
// target. If NameWriteFrame yields nothing, the name-write seed is written as an empty file rather
// than skipped.
void frames(const SimPrograms &programs)
{
    const auto line = [](const QString &name, const QString &frame) { write("fuzz_frames", name, frame.toLatin1()); };
    line("status-request", Frames::Build(MessageCode::Status));
    line("status-reply", Frames::Build(MessageCode::Status, SimStatus{}.Bytes()));
    line("status-reply-holiday", Frames::Build(MessageCode::Status, holidayStatus().Bytes()));
    line("name-reply", Frames::Build(MessageCode::Name, latin1(QStringLiteral("Simulatore"))));
    line("mac-reply", Frames::Build(MessageCode::Mac, latin1(QStringLiteral("0006661a2b3c"))));
    line("advanced-reply", Frames::Build(MessageCode::AdvancedRequest, SimAdvanced{}.Bytes()));
    line("monday-reply", Frames::Build(MessageCode::ReadProgramMonday, pointBytes(programs.days[0])));
    line("jolly-reply", Frames::Build(MessageCode::ReadJollyProgram, pointBytes(programs.jolly)));
    line("name-write", Sensors::NameWriteFrame(QStringLiteral("Soggiorno")).value_or(QString()));
    line("connection-report", Frames::Build(MessageCode::ConnectionReport));
}

// The target's first byte tells an odd digit count (bit 0); the data follows.
void payloads()
{
    // The leading zero byte has bit 0 clear, so fuzz_statuspayloads reads an even digit count. For
    // "Sala da pranzo" (14 bytes), packetFrom then gives len 14 and data zero-filled to 28
    // entries, as a decoded frame would have.
    const auto payload = [](const QString &name, const std::vector<std::uint8_t> &data) {
        QByteArray bytes(1, '\0');
        bytes.append(reinterpret_cast<const char *>(data.data()), static_cast<qsizetype>(data.size()));
        write("fuzz_statuspayloads", name, bytes);
    };
    payload("status", SimStatus{}.Bytes());
    payload("status-holiday", holidayStatus().Bytes());
    payload("status-manual-next-change", manualStatusWithNextChange().Bytes());
    payload("advanced", SimAdvanced{}.Bytes());
    payload("name", latin1(QStringLiteral("Sala da pranzo")));
}

void programFiles(const SimPrograms &programs)
{
    // The points go through ProgramPointList and EncodeProgram, as a saved program would. If
    // encoding fails, an empty file is written under the same name.
    const auto file = [](const QString &name, const std::vector<ProgramPoint> &points) {
        ProgramPointList program;
        for (const ProgramPoint &point : points)
            program.Add(point.Time, point.Temp);
        write("fuzz_programfile", name, Programs::EncodeProgram(program).value_or(QByteArray()));
    };
    std::vector<ProgramPoint> week;
    // The week seed joins all the days' points, in day order, into one list.
    for (const std::vector<ProgramPoint> &day : programs.days)
        week.insert(week.end(), day.begin(), day.end());
    file("sample.wk", week);
    file("sample.jl", programs.jolly);
    file("one-point.wk", {{390, 205}});
    // Covers a program with no points at all.
    file("empty.wk", {});
}

void moduleListings()
{
    // The texts are shaped like the Wi-Fi module's output: listings with CR LF line ends, single
    // lines without an ending, and the short replies CMD, AOK after a prompt, and EXIT that the
    // reply rules react to.
    const auto listing = [](const QString &name, const QString &text) {
        write("fuzz_moduletext", name, text.toLatin1());
    };
    listing("wlan", QStringLiteral("SSID=Rete di casa\r\nChan=0\r\nJoin=1\r\nAuth=WPA2\r\nPassphrase=tepidora-prova\r\n"
                                   "TxPower=0\r\n"));
    listing("ip", QStringLiteral("IF=UP\r\nDHCP=OFF\r\nIP=192.168.1.50:2000\r\nNM=255.255.255.0\r\nGW=192.168.1.1\r\n"
                                 "HOST=0.0.0.0:2000\r\nPROTO=TCP,\r\nBACKUP=0.0.0.0\r\n"));
    listing("dns", QStringLiteral("DNS=192.168.1.1\r\nName=dns2\r\nBackup=backup2\r\n"));
    listing("ssid-line", QStringLiteral("SSID=Rete di casa"));
    listing("ip-line", QStringLiteral("IP=192.168.1.50:2000"));
    listing("command-mode", QStringLiteral("CMD"));
    listing("set-answered", QStringLiteral("set wlan ssid Casa\r\nAOK\r\n<2.45> "));
    listing("exit", QStringLiteral("EXIT"));
}

// The first file is written into an IniFile that already holds a comment line and a [WEB] section,
// so the seed shows what WriteSettings leaves of them. Its second sensor name has outer blanks and
// quotes. The second file starts empty, is written with the flag set and no sensors, and is
// prefixed with the UTF-8 byte order mark.
void settingsFiles()
{
    KnownThermostatList sensors;
    for (const auto &[address, name] :
         {std::pair{"127.0.0.2", "Simulatore"}, std::pair{"127.0.0.3", " Sala \"grande\" "}}) {
        KnownThermostat record;
        record.ipdev = QString::fromLatin1(address);
        record.name = QString::fromLatin1(name);
        sensors.Add(record);
    }
    IniFile network = IniFile::FromText("; kept\r\n[WEB]\r\nURL=http://127.0.0.1:8080/servizio\r\n");
    SettingsFile::WriteSettings(network, QStringLiteral("127.0.0.2"), false, sensors);
    write("fuzz_inifile", "network.ini", network.ToText());
    IniFile adHoc;
    SettingsFile::WriteSettings(adHoc, QStringLiteral("127.0.0.3"), true, {});
    write("fuzz_inifile", "ad-hoc.ini", "\xEF\xBB\xBF" + adHoc.ToText());
}

// Both beacon kinds are made from the same address and name, so the seeds differ only in form.
void sensorInputs()
{
    using Kind = SimBeaconSender::Kind;
    const QString from = QStringLiteral("127.0.0.2");
    write("fuzz_sensors", "beacon-binary", SimBeaconSender::Beacon(Kind::Binary, from, QStringLiteral("Simulatore")));
    write("fuzz_sensors", "beacon-text", SimBeaconSender::Beacon(Kind::Text, from, QStringLiteral("Simulatore")));
    // A name to write, as the target reads it: UTF-16 units, low byte first.
    const QString name = QStringLiteral("Caffè €");
    QByteArray units;
    // 'è' fits in one byte, but '€' (U+20AC) gives the bytes AC 20, so the seed also has a unit
    // whose high byte is not zero.
    for (const QChar unit : name)
        units.append(char(unit.unicode() & 0xFF)).append(char(unit.unicode() >> 8));
    write("fuzz_sensors", "name", units);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exactly one folder argument after the program name is accepted. Anything else prints the
    // usage line and exits with code 2.
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: tepidora-fuzz-seeds FOLDER\n";
        return 2;
    }
    root = QDir(app.arguments().at(1));
    // One sample set feeds both the program reply frames and the program files, so those seeds
    // hold the same points.
    const SimPrograms programs = SimPrograms::Sample();
    frames(programs);
    payloads();
    programFiles(programs);
    moduleListings();
    settingsFiles();
    sensorInputs();
    if (failed)
        QTextStream(stderr) << "tepidora-fuzz-seeds: cannot write every seed under " << root.path() << '\n';
    return failed ? 1 : 0;
}
