#pragma once

#include "models/physics/V3DPhysSyncRecords.h"

/// A physics sync file in the content's version. Empty when the joints and their descriptors differ in number.
std::vector<std::uint8_t> EncodePhysSync(const V3DPhysSyncContent& content);
