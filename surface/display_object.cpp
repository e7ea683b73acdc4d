#include "surface/display_object.h"
