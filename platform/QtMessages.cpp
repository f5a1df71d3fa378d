#include "QtMessages.h"
