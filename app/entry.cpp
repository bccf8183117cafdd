/*
 * Starts the program: terminal options answer and exit first, then the application, the optional
 * link trace, the visual style and the main window, then the event loop.
 */
#include "app/application.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "link/linktrace.h"

int main(int argc, char **argv)
{
    CommandLine::NameProgram();
    if (CommandLine::AnswerOnTerminal(argc, argv))
        return 0;
    Application app(argc, argv);
    if (CommandLine::WantsTrace(app.arguments()))
        LinkTrace::TurnOn();
    ApplyVisualStyle(app); // without it, the default look
    MainWindow window;
    window.show();
    return app.exec();
}
