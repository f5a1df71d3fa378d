#include "KeyBridge.h"
