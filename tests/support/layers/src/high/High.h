#pragma once

// A higher layer that stands on the lower one, which the layer check must let be.
#include "low/Low.h"
