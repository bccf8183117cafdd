#include "app/RegisterSensorUnit.h"

TRegSensor *RegSensor = nullptr;

TRegSensor::TRegSensor(QWidget *parent) : QDialog(parent) { setObjectName("RegSensor"); }
