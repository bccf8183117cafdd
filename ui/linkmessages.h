#pragma once

#include <QString>

#include "link/linkfailure.h"

// What the user reads when the link fails: the reason, then a line for each operation left
// undone. The window, the command line and the bridge all tell it in these words.
QString LinkFailureMessage(const LinkFailureReport &failure);
// The reason alone; empty for a failure that is not told (Stopped, Refused).
QString LinkFailureReason(const LinkFailureReport &failure);
// What an operation left undone; empty for an Unnamed one.
QString UndoneText(OperationKind kind);
// Said when the upload of the advanced settings is not made.
QString UploadNotSentText();
