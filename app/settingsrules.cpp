#include "app/settingsrules.h"
