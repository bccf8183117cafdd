#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/programpoint.h"
#include "common/weekminute.h"

// The rules of the two temperature programs, free of any widget.
namespace Programs {

// Shown when a Jolly program would not begin at midnight.
QString JollyStartMessage();

// Sort order of points: <0 when a comes earlier than b, >0 when later, 0 for the same Time.
int CompareProgRecords(const ProgramPoint &a, const ProgramPoint &b);
// Ascending Time; points of equal Time by ascending Temp.
void SortProgram(ProgramPointList &program);

// Gives every point at `time` the temperature; appends a point when none is there.
void SetProgramPoint(ProgramPointList &program, int time, int temperature);

// One line of the listing, with the locale's decimal separator. A point outside the week
// (weekly) or the day (Jolly) is listed by its raw minute: "Minuto 1440 ...".
QString WeekProgramLine(const ProgramPoint &point, const QLocale &locale = QLocale());
QString JollyProgramLine(const ProgramPoint &point, const QLocale &locale = QLocale());
QStringList ProgramLines(const ProgramPointList &program, bool week, const QLocale &locale = QLocale());

// The editor's choice boxes: the days an item of the day box stands for (0 = Monday), the
// minute of the day from the hour and minute boxes, the tenths from the degree boxes.
std::vector<int> DaysOfChoice(int dayChoice);
int MinuteOfDay(int hourChoice, int minuteChoice);
int TempOfChoice(int degreeChoice, int tenthChoice);

// A Jolly program begins at 00:00: an empty one takes only a point at minute 0, and one
// that does not start at 00:00 takes nothing more.
bool JollyAccepts(const ProgramPointList &jolly, int minuteOfDay);

// The first Jolly line stays while other lines follow it; weekly lines can always go.
bool LineDeletable(bool week, int row, int lineCount);

} // namespace Programs
