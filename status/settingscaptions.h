#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The Settings tab's captions, in the user's language; the command line prints the tab's fields
// under them. The season buttons are captioned with SeasonName (common/nametables.h).
namespace SettingsCaptions {
inline QString ModeGroup() { return QCoreApplication::translate("SettingsCaptions", "Modo attivo"); }
// By mode number.
inline QStringList Modes()
{
    return {QCoreApplication::translate("SettingsCaptions", "Manuale"),
            QCoreApplication::translate("SettingsCaptions", "Auto"),
            QCoreApplication::translate("SettingsCaptions", "Jolly"),
            QCoreApplication::translate("SettingsCaptions", "Vacanza")};
}
inline QString ManualTemperature() { return QCoreApplication::translate("SettingsCaptions", "Temperatura"); }
inline QString HolidayDays() { return QCoreApplication::translate("SettingsCaptions", "Giorni di vacanza"); }
inline QString FunctionGroup() { return QCoreApplication::translate("SettingsCaptions", "Funzione attiva"); }
inline QString WebConnection() { return QCoreApplication::translate("SettingsCaptions", "Connessione web"); }
inline QString Delta() { return QCoreApplication::translate("SettingsCaptions", "Delta ( decimi di grado )"); }
inline QString Correction() { return QCoreApplication::translate("SettingsCaptions", "Correzione"); }
// The caption of a sensitivity level, one of Sensitivities: "Sensibilita alta".
inline QString Sensitivity(const QString &level)
{
    //: %1 is a sensitivity level: alta, media or bassa
    return QCoreApplication::translate("SettingsCaptions", "Sensibilita %1").arg(level);
}
// By sensitivity number.
inline QStringList Sensitivities()
{
    //: a sensitivity level, shown as "Sensibilita %1"
    return {QCoreApplication::translate("SettingsCaptions", "alta"),
            //: a sensitivity level, shown as "Sensibilita %1"
            QCoreApplication::translate("SettingsCaptions", "media"),
            //: a sensitivity level, shown as "Sensibilita %1"
            QCoreApplication::translate("SettingsCaptions", "bassa")};
}
} // namespace SettingsCaptions
