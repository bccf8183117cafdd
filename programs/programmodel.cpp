#include "programs/programmodel.h"
