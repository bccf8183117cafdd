#include "app/application.h"
#include "app/appwindows.h"
#include "app/main.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    ApplyVisualStyle(app); // without it, the default look
    CreateAppWindows();
    Form1->show();
    const int result = app.exec();
    DestroyAppWindows();
    return result;
}
