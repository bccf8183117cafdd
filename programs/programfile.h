#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "common/programpoint.h"

// Program files (.wk weekly, .jl Jolly): the marker "LF" in UTF-16LE, a 16-bit point count
// N, then N points of two signed 32-bit numbers (Time, Temp), all little-endian.
namespace Programs {

inline constexpr int FileHeaderSize = 6;
inline constexpr int FilePointSize = 8;
inline constexpr int MaxFilePoints = 65535;
inline constexpr qsizetype MaxFileSize = FileHeaderSize + qsizetype(FilePointSize) * MaxFilePoints;

// The file dialog's settings for the weekly or the Jolly program.
struct ProgramFileKind {
    QString filter;        // "Programma settimanale (*.wk)"
    QString defaultSuffix; // "wk"
    QString extension;     // ".wk", enforced on save
};
ProgramFileKind FileKindOf(bool week);

// The name with `extension` appended unless its file name already ends in exactly that
// extension (from the last dot of the file name on, case-sensitive).
QString WithExtension(const QString &fileName, const QString &extension);

enum class ProgramFileStatus {
    Ok,
    Missing,        // load: no file of that name
    NotProgramFile, // load: no marker at the start
    Damaged,        // load: fewer or more bytes than the N points take
    TooManyPoints,  // save: more points than N can count
    WriteFailed,    // save: the file could not be created or written
    ReadFailed,     // load: the file could not be opened or read
};

struct ProgramFileResult {
    ProgramFileStatus status = ProgramFileStatus::Ok;
    QString detail; // the system's error text for WriteFailed and ReadFailed
};

// The file's bytes; empty when the program has more points than a file can hold.
std::optional<QByteArray> EncodeProgram(const ProgramPointList &program);

// Replaces the program's points with those of a file's bytes; the program is unchanged
// unless the result is Ok. Reads nothing outside `bytes`.
ProgramFileStatus LoadProgramBytes(ProgramPointList &program, QByteArrayView bytes);

// Writes atomically: on failure an earlier file of that name is left as it was.
ProgramFileResult SaveProgramFile(const ProgramPointList &program, const QString &fileName);

// Replaces the program's points with those of the file; unchanged unless the result is Ok.
// Anything but a regular file is ReadFailed, unopened; a file longer than the largest
// program file is Damaged, unread beyond that length.
ProgramFileResult LoadProgramFile(ProgramPointList &program, const QString &fileName);

// What to tell the user about a result; empty when nothing is to be said (success, and a
// missing file or one without the marker, which are ignored).
QString ProgramFileMessage(const ProgramFileResult &result, const QString &fileName);

} // namespace Programs
