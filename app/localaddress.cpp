#include "app/localaddress.h"
