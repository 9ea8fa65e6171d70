#pragma once

#include "gfx/property/GFX_PROPERTY.h"

#include <string>

/// Expects the value of a property, floats to their precision after a change of unit. The type is compared only
/// when `bSameType` is set: a file's value that is an int may come back as a render layer or a filter.
void ExpectPropertyValue(const GFX_PROPERTY& actual, const GFX_PROPERTY& expected, const std::string& where,
                         bool bSameType = true);
