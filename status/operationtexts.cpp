/*
 * Fixed Italian texts for reads and sends that did not complete; the send text appends the upload
 * sentence after a space when upload is true.
 */
#include "status/operationtexts.h"

QString StatusReadIncompleteText() { return QStringLiteral("Lo stato del termostato non è stato letto."); }

QString SettingsReadIncompleteText() { return QStringLiteral("Le impostazioni del termostato non sono state lette."); }

QString SettingsSendIncompleteText(bool upload)
{
    const QString text = QStringLiteral("L'invio delle impostazioni non è stato completato.");
    return upload ? text + u' ' + UploadNotSentText() : text;
}

QString UploadNotSentText() { return QStringLiteral("Le impostazioni avanzate non sono state inviate al sito web."); }
