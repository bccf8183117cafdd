#include "programs/programfile.h"
