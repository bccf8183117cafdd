#include "app/main.h"

void TForm1::FormClose() {}
