#include "surface/stage.h"
