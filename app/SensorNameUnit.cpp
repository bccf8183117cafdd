#include "app/SensorNameUnit.h"

TSensorName *SensorName = nullptr;

TSensorName::TSensorName(QWidget *parent) : QDialog(parent) { setObjectName("SensorName"); }
