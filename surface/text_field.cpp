#include "surface/text_field.h"
