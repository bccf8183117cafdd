#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The few options the tool answers on the terminal instead of opening its window.
namespace CommandLine {

// Gives the program the name and version the system knows it by; the name also names the
// user's configuration folder.
void NameProgram();

// The text that answers --help, --version or --settings-path in arguments (the program's name
// first); nothing when the window is to open. Other arguments are left to the toolkit, as before.
std::optional<QString> AnswerFor(const QStringList &arguments);

// Whether the arguments ask for the link's trace on the terminal (--verbose).
bool WantsTrace(const QStringList &arguments);

// Prints AnswerFor() the process's own arguments; true when it answered and the program ends.
// Runs before the toolkit starts, so that it needs no display.
bool AnswerOnTerminal(int argc, char **argv);

} // namespace CommandLine
