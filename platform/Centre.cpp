#include "Centre.h"
