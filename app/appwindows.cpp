#include "app/appwindows.h"

#include "sensors/RegisterSensorUnit.h"
#include "sensors/SensorNameUnit.h"
#include "app/main.h"
#include "ui/myDialogUnit.h"
#include "ui/waitUnit.h"

// The dialogs belong to the main window, so that only the main window has a task-bar button.
void CreateAppWindows()
{
    Form1 = new TForm1;
    waitform = new Twaitform(Form1);
    SensorName = new TSensorName(Form1);
    RegSensor = new TRegSensor(Form1);
    myDialogForm = new TmyDialogForm(Form1);
}

void DestroyAppWindows()
{
    delete myDialogForm;
    myDialogForm = nullptr;
    delete RegSensor;
    RegSensor = nullptr;
    delete SensorName;
    SensorName = nullptr;
    delete waitform;
    waitform = nullptr;
    delete Form1;
    Form1 = nullptr;
}
