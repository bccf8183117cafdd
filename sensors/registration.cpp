#include "app/main.h"

// Registering the active thermostat with the web service: the MAC request, whose reply opens
// the registration dialog. It comes with the web client; until then F1 and the button do
// nothing.
void TForm1::RegisterSensor() {}
