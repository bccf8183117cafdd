/*
 * Turns a link failure into the user's words, as translated texts in the LinkMessages context.
 * LinkFailureReason picks the reason, and UndoneText gives the text for each kind of operation
 * left undone. LinkFailureMessage puts the reason on the first line and then each undone
 * operation's text on a line of its own, skipping any that are empty.
 */
#include "ui/linkmessages.h"

#include <QCoreApplication>
#include <QStringList>

QString LinkFailureReason(const LinkFailureReport &failure)
{
    switch (failure.reason) {
    case LinkFailure::Stopped:
    case LinkFailure::Refused:
        // These failures give no reason text.
        return {};
    case LinkFailure::CannotConnect:
        return QCoreApplication::translate("LinkMessages", "Impossibile comunicare con il sensore");
    case LinkFailure::NoAnswer:
        return QCoreApplication::translate("LinkMessages", "Il sensore non risponde");
    case LinkFailure::ConnectionLost:
        return QCoreApplication::translate("LinkMessages", "La connessione con il sensore si è interrotta.");
    case LinkFailure::AnswerUnreadable:
        return QCoreApplication::translate("LinkMessages", "Impossibile leggere la risposta del sensore.");
    case LinkFailure::Abandoned:
        // %1 is the thermostat that was being retried, and %2 the one whose request took its
        // place.
        return QCoreApplication::translate(
                   "LinkMessages", "Il nuovo tentativo di connessione al termostato %1 è stato abbandonato per una "
                                   "richiesta al termostato %2.")
            .arg(failure.host, failure.newHost);
    case LinkFailure::Error:
        // An Error carries its own message, returned as it is, without translation.
        return failure.message;
    }
    // Reached only for a value outside the listed reasons.
    return {};
}

QString UndoneText(OperationKind kind)
{
    switch (kind) {
    case OperationKind::Unnamed:
        return {};
    case OperationKind::StatusRead:
        return QCoreApplication::translate("LinkMessages", "Lo stato del termostato non è stato letto.");
    case OperationKind::SettingsRead:
        return QCoreApplication::translate("LinkMessages", "Le impostazioni del termostato non sono state lette.");
    case OperationKind::SettingsSend:
        return QCoreApplication::translate("LinkMessages", "L'invio delle impostazioni non è stato completato.");
    case OperationKind::SettingsSendWithUpload:
        // The send's own text, a blank, then the upload's text.
        return UndoneText(OperationKind::SettingsSend) + u' ' + UploadNotSentText();
    case OperationKind::ClockSet:
        return QCoreApplication::translate("LinkMessages", "L'ora del termostato non è stata impostata.");
    case OperationKind::ProgramsRead:
        return QCoreApplication::translate(
            "LinkMessages", "La lettura dei programmi non è stata completata: i programmi non sono stati modificati.");
    case OperationKind::ProgramsWrite:
        return QCoreApplication::translate(
            "LinkMessages",
            "L'invio dei programmi non è stato completato: il termostato potrebbe averne ricevuta solo una parte.");
    case OperationKind::ModuleRead:
        return QCoreApplication::translate("LinkMessages",
                                           "La lettura delle impostazioni di rete non è stata completata.");
    case OperationKind::ModuleWrite:
        return QCoreApplication::translate("LinkMessages",
                                           "L'invio delle impostazioni di rete non è stato completato.");
    case OperationKind::NameWrite:
        return QCoreApplication::translate("LinkMessages", "Il nuovo nome non è stato scritto nel termostato.");
    case OperationKind::RegistrationMacRead:
        return QCoreApplication::translate(
            "LinkMessages", "La registrazione non è stata avviata: l'indirizzo MAC del termostato non è stato letto.");
    }
    return {};
}

QString LinkFailureMessage(const LinkFailureReport &failure)
{
    // The reason is always the first line, even when it is empty.
    QStringList lines{LinkFailureReason(failure)};
    // An Unnamed operation gives an empty text and adds no line.
    for (const OperationKind kind : failure.undone)
        if (const QString undone = UndoneText(kind); !undone.isEmpty())
            lines.append(undone);
    return lines.join(u'\n');
}

QString UploadNotSentText()
{
    // Also appended to the unfinished settings send when the upload was part of it.
    return QCoreApplication::translate("LinkMessages", "Le impostazioni avanzate non sono state inviate al sito web.");
}
