/*
 * Reads and writes the binary program files and turns each result into a message for the user. A
 * save runs EncodeProgram and then WriteFileAtomically. A load runs ReadRegularFile with a length
 * cap and then LoadProgramBytes, which checks the marker and the exact length before touching the
 * program.
 */
#include "programs/programfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include "common/atomicfile.h"

namespace Programs {

namespace {
constexpr char Marker[] = {'L', '\0', 'F', '\0'};
constexpr qsizetype MarkerSize = sizeof(Marker);

void appendInt32(QByteArray &bytes, qint32 value)
{
    char raw[4];
    // The bytes are written in file order whatever the host's byte order.
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(raw));
}

void appendUInt16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(raw));
}

bool hasMarker(QByteArrayView bytes) { return bytes.startsWith(QByteArrayView(Marker, MarkerSize)); }

} // namespace

ProgramFileKind FileKindOf(bool week)
{
    // Only the description is translated: the pattern stays as the file dialog reads it.
    const auto filter = [](const QString &description, const char *pattern) {
        return QStringLiteral("%1 (%2)").arg(description, QLatin1String(pattern));
    };
    if (week)
        return {filter(QCoreApplication::translate("ProgramFile", "Programma settimanale"), "*.wk"),
                QStringLiteral("wk"), QStringLiteral(".wk")};
    return {filter(QCoreApplication::translate("ProgramFile", "Programma Jolly"), "*.jl"), QStringLiteral("jl"),
            QStringLiteral(".jl")};
}

QString WithExtension(const QString &fileName, const QString &extension)
{
    const QString baseName = QFileInfo(fileName).fileName();
    const qsizetype dot = baseName.lastIndexOf(QLatin1Char('.'));
    // Only the text from the last dot of the file name counts. So "a.b/prog" has no extension and
    // becomes "a.b/prog.wk", and "prog.jl" becomes "prog.jl.wk".
    const QString current = dot < 0 ? QString() : baseName.mid(dot);
    return current == extension ? fileName : fileName + extension;
}

std::optional<QByteArray> EncodeProgram(const ProgramPointList &program)
{
    // The count is stored in 16 bits, so a larger program is refused rather than written with a
    // wrapped count.
    if (program.Count() > MaxFilePoints)
        return std::nullopt;
    QByteArray bytes(Marker, MarkerSize);
    appendUInt16(bytes, static_cast<quint16>(program.Count()));
    for (int i = 0; i < program.Count(); ++i) {
        appendInt32(bytes, program.Get(i).Time);
        appendInt32(bytes, program.Get(i).Temp);
    }
    return bytes;
}

ProgramFileStatus LoadProgramBytes(ProgramPointList &program, QByteArrayView bytes)
{
    // The marker is checked before the length, so any input without it, even a shorter one, is
    // NotProgramFile rather than Damaged.
    if (!hasMarker(bytes))
        return ProgramFileStatus::NotProgramFile;
    if (bytes.size() < FileHeaderSize)
        return ProgramFileStatus::Damaged;
    // The two bytes after the marker are in range because the size is at least FileHeaderSize
    // here.
    const qsizetype count = qFromLittleEndian<quint16>(bytes.data() + MarkerSize);
    // Too few and too many bytes are both Damaged: a count of 2 needs exactly 6 + 2 * 8 = 22
    // bytes. Because this check comes before Clear, a bad file leaves the program as it was.
    if (bytes.size() != FileHeaderSize + count * FilePointSize)
        return ProgramFileStatus::Damaged;

    program.Clear();
    // Each 8-byte point holds Time at offset 0 and Temp at offset 4, and the exact-length check
    // makes the loop stop at the last byte.
    for (const char *at = bytes.data() + FileHeaderSize; at < bytes.data() + bytes.size(); at += FilePointSize)
        program.Add(qFromLittleEndian<qint32>(at), qFromLittleEndian<qint32>(at + 4));
    return ProgramFileStatus::Ok;
}

ProgramFileResult SaveProgramFile(const ProgramPointList &program, const QString &fileName)
{
    const std::optional<QByteArray> bytes = EncodeProgram(program);
    if (!bytes)
        return {ProgramFileStatus::TooManyPoints, {}};
    QString error;
    if (!WriteFileAtomically(fileName, *bytes, &error))
        return {ProgramFileStatus::WriteFailed, error};
    // A default result is Ok with an empty detail.
    return {};
}

ProgramFileResult LoadProgramFile(ProgramPointList &program, const QString &fileName)
{
    // One byte beyond the largest program file shows that something follows its points.
    const FileContents contents = ReadRegularFile(fileName, MaxFileSize + 1);
    switch (contents.status) {
    case FileContents::Status::Missing:
        return {ProgramFileStatus::Missing, {}};
    case FileContents::Status::Failed:
        return {ProgramFileStatus::ReadFailed, contents.error};
    case FileContents::Status::Read:
        break;
    }
    return {LoadProgramBytes(program, contents.bytes), {}};
}

QString ProgramFileMessage(const ProgramFileResult &result, const QString &fileName)
{
    const QString name = QDir::toNativeSeparators(fileName);
    switch (result.status) {
    case ProgramFileStatus::Ok:
    case ProgramFileStatus::Missing:
    case ProgramFileStatus::NotProgramFile:
        return {};
    case ProgramFileStatus::Damaged:
        return QCoreApplication::translate("ProgramFile",
                                           "Il file \"%1\" è danneggiato o incompleto: il programma non è stato "
                                           "modificato.")
            .arg(name);
    case ProgramFileStatus::TooManyPoints:
        return QCoreApplication::translate("ProgramFile", "Il programma ha più di %1 punti e non può essere salvato.")
            .arg(MaxFilePoints);
    case ProgramFileStatus::WriteFailed:
        return QCoreApplication::translate("ProgramFile", "Impossibile salvare il programma nel file \"%1\".\n%2")
            .arg(name, result.detail);
    case ProgramFileStatus::ReadFailed:
        return QCoreApplication::translate("ProgramFile", "Impossibile leggere il file \"%1\".\n%2")
            .arg(name, result.detail);
    }
    return {};
}

} // namespace Programs
