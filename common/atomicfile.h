#pragma once

// Reading and writing the settings file and program files so that nothing is lost and nothing
// hangs.

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes in one step: either the whole new content is there or
// the old file is left untouched (and no temporary file stays behind). On failure, error
// holds a readable reason.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

struct FileContents {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Read;
    QByteArray bytes;
    QString error; // a readable reason when Failed
};

// Reads the regular file at path, no more than maxBytes of it (all of it when maxBytes is
// negative). Anything else standing there (a folder, a named pipe, a device) fails without
// being opened: opening or reading one can wait for ever.
FileContents ReadRegularFile(const QString &path, qsizetype maxBytes = -1);
