/*
 * Creates the windows, shows the main form and runs the event loop.
 */
#include "app/application.h"
#include "app/appwindows.h"
#include "app/main.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    CreateAppWindows();
    Form1->show();
    const int result = app.exec();
    // The windows are destroyed only after the event loop has returned.
    DestroyAppWindows();
    return result;
}
