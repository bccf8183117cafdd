#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// What an operation was for: the user is told which operations a failure left undone.
enum class OperationKind {
    Unnamed, // nothing to add about it
    StatusRead,
    SettingsRead,
    SettingsSend,
    SettingsSendWithUpload, // the send, then the upload of the advanced settings
    ClockSet,
    ProgramsRead,
    ProgramsWrite,
    ModuleRead,
    ModuleWrite,
    NameWrite,
    RegistrationMacRead, // the MAC read that starts a registration with the web service
};

// Why the link ended an operation before it completed.
enum class LinkFailure {
    Stopped,          // its caller stopped the link: nothing to tell
    Refused,          // a builder refused to send: its caller has told why
    CannotConnect,    // the connection could not be opened, on any attempt
    NoAnswer,         // the thermostat left a request unanswered
    ConnectionLost,   // the connection closed under it
    AnswerUnreadable, // a reply could not be read
    Abandoned,        // a pending retry was given up for a request to another thermostat
    Error,            // an error outside the link's own handling closed the connection
};

// One failure as the link reports it, once, however many operations it ended.
struct LinkFailureReport {
    LinkFailure reason = LinkFailure::ConnectionLost;
    QString host;                // the thermostat the connection was for
    QString newHost;             // Abandoned: the thermostat of the request that replaced it
    QString message;             // Error: what went wrong, as its caller said it
    QList<OperationKind> undone; // the operations it ended that the link tells of
};

Q_DECLARE_METATYPE(LinkFailureReport)
