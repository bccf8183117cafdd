#pragma once

#include <QString>
#include <QStringList>

// The Settings tab's captions; the command line prints the tab's fields under them. The season
// buttons are captioned with SeasonName (status/nametables.h).
namespace SettingsCaptions {
inline const QString ModeGroup = QStringLiteral("Modo attivo");
inline const QStringList Modes{"Manuale", "Auto", "Jolly", "Vacanza"}; // by mode number
inline const QString ManualTemperature = QStringLiteral("Temperatura");
inline const QString HolidayDays = QStringLiteral("Giorni di vacanza");
inline const QString FunctionGroup = QStringLiteral("Funzione attiva");
inline const QString WebConnection = QStringLiteral("Connessione web");
inline const QString Delta = QStringLiteral("Delta ( decimi di grado )");
inline const QString Correction = QStringLiteral("Correzione");
inline const QString Sensitivity = QStringLiteral("Sensibilita");
inline const QStringList Sensitivities{"alta", "media", "bassa"}; // by sensitivity number, after Sensitivity
} // namespace SettingsCaptions
