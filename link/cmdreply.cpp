#include "app/main.h"

// Module replies in command mode. The module's reply rules come with command-mode support;
// until then a module line changes nothing and the watchdog ends an unanswered command.
void TForm1::ParseCmdReply(const QString &) {}
