#include "app/application.h"
#include "app/appwindows.h"
#include "app/commandline.h"
#include "app/main.h"

int main(int argc, char **argv)
{
    CommandLine::NameProgram();
    if (CommandLine::AnswerOnTerminal(argc, argv))
        return 0;
    TApplication app(argc, argv);
    ApplyVisualStyle(app); // without it, the default look
    CreateAppWindows();
    Form1->show();
    const int result = app.exec();
    DestroyAppWindows();
    return result;
}
