#pragma once

#include <QString>

// What the user reads when a request for the status or the settings does not complete: the link
// shows it after the reason ("Impossibile comunicare con il sensore", ...).
QString StatusReadIncompleteText();
QString SettingsReadIncompleteText();
// The send of the settings; with the web upload asked for, it says that it was not made either.
QString SettingsSendIncompleteText(bool upload);
// Said when the upload of the advanced settings is not made.
QString UploadNotSentText();
