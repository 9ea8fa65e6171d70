#pragma once

// A lower layer that reaches up, which the layer check must refuse.
#include "high/High.h"
