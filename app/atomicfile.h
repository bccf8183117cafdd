#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes in one step: either the whole new content is there or
// the old file is left untouched (and no temporary file stays behind). On failure, error
// holds a readable reason.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
