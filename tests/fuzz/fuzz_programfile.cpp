// Feeds arbitrary bytes to the program file loader, from memory and through a real file: it
// must never read outside them, must leave the program untouched unless it accepts them,
// and what it accepts must save back to the very same bytes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "programs/programfile.h"

using Programs::ProgramFileStatus;

namespace {
const TprogRecord Earlier{390, 205};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsEarlier(const TprogRecordList &program)
{
    return program.Count() == 1 && program.Get(0).Time == Earlier.Time && program.Get(0).Temp == Earlier.Temp;
}

// Loads the bytes as a file from disk and checks it agrees with the load from memory.
void CheckFileLoad(QByteArrayView bytes, ProgramFileStatus expected, const TprogRecordList &expectedProgram)
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_programfile-%1.wk").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size());
    }
    TprogRecordList program;
    program.Add(Earlier.Time, Earlier.Temp);
    Check(Programs::LoadProgramFile(program, path).status == expected);
    Check(Programs::EncodeProgram(program) == Programs::EncodeProgram(expectedProgram));
    // A new file each time: truncating one in place makes some file systems flush to disk.
    QFile::remove(path);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TprogRecordList program;
    program.Add(Earlier.Time, Earlier.Temp);

    const ProgramFileStatus status = Programs::LoadProgramBytes(program, bytes);
    if (status == ProgramFileStatus::Ok)
        Check(Programs::EncodeProgram(program) == std::optional<QByteArray>(bytes.toByteArray()));
    else
        Check(IsEarlier(program));
    CheckFileLoad(bytes, status, program);
    return 0;
}
