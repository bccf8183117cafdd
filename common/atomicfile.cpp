/*
 * Writes a file through QSaveFile, which writes a temporary file and renames it into place on
 * commit, and reads a file only after checking that it is a regular one. Both functions report
 * failure through a readable reason, never by throwing, and the reader tells a missing file apart
 * from one that failed.
 */
#include "common/atomicfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // Stores the reason only when the caller asked for one, and always yields false, so each
    // failure path is a single return.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QSaveFile file(path);
    // Unbuffered, so that a short write (full disk) shows in write()'s count: a buffered
    // QSaveFile can lose it and commit a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // A short write with no device error is taken as a full disk; cancelWriting then discards
        // the temporary file, so the old file stays as it was.
        const QString reason =
            file.error() != QFileDevice::NoError
                ? file.errorString()
                : QCoreApplication::translate("AtomicFile", "Scrittura incompleta: il disco potrebbe essere pieno.");
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

FileContents ReadRegularFile(const QString &path, qsizetype maxBytes)
{
    const auto fail = [](const QString &reason) { return FileContents{FileContents::Status::Failed, {}, reason}; };
    const QFileInfo info(path);
    if (!info.exists())
        return {FileContents::Status::Missing, {}, {}};
    if (!info.isFile())
        return fail(QCoreApplication::translate(
            "AtomicFile", "Non è un file normale: cartelle, pipe e dispositivi non vengono letti."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // A maxBytes of 0 reads nothing; a negative one reads the whole file.
    const QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return {FileContents::Status::Read, bytes, {}};
}
