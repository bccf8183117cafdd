// Feeds arbitrary bytes to the program file decoder, from memory: it must never read outside
// them, must leave the program untouched unless it accepts them, and what it accepts must save
// back to the very same bytes. The unit tests cover the path through a real file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "programs/programfile.h"

using Programs::ProgramFileStatus;

namespace {
const ProgramPoint Earlier{390, 205};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsEarlier(const ProgramPointList &program)
{
    return program.Count() == 1 && program.Get(0).Time == Earlier.Time && program.Get(0).Temp == Earlier.Temp;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    ProgramPointList program;
    program.Add(Earlier.Time, Earlier.Temp);

    const ProgramFileStatus status = Programs::LoadProgramBytes(program, bytes);
    if (status == ProgramFileStatus::Ok)
        Check(Programs::EncodeProgram(program) == std::optional<QByteArray>(bytes.toByteArray()));
    else
        Check(IsEarlier(program));
    return 0;
}
