#include "WindowRegistry.h"
