// A test of the lower layer that uses a fixture of the higher one, which the layer check must refuse.
#include "support/high/HighRig.h"
