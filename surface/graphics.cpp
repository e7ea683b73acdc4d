#include "surface/graphics.h"
