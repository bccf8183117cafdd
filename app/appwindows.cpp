#include "app/appwindows.h"

#include "app/RegisterSensorUnit.h"
#include "app/SensorNameUnit.h"
#include "app/main.h"
#include "app/myDialogUnit.h"
#include "app/waitUnit.h"

void CreateAppWindows()
{
    Form1 = new TForm1;
    waitform = new Twaitform(Form1);
    SensorName = new TSensorName;
    RegSensor = new TRegSensor;
    myDialogForm = new TmyDialogForm;
}

void DestroyAppWindows()
{
    delete myDialogForm;
    myDialogForm = nullptr;
    delete RegSensor;
    RegSensor = nullptr;
    delete SensorName;
    SensorName = nullptr;
    delete Form1; // owns waitform
    Form1 = nullptr;
    waitform = nullptr;
}
