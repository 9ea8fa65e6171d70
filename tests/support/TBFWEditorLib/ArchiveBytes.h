#pragma once

#include "TBFWEditorLib/base/FWArchive.h"
#include "support/foundation/Bytes.h"

#include <cstdint>
#include <functional>
#include <optional>

/// The bytes that the steps write through a storing archive of the version:
/// `const Bytes stored = StoreArchive([&](FWArchive& ar) { glyph.Serialize(ar); });`
Bytes StoreArchive(const std::function<void(FWArchive&)>& steps, std::int32_t version = FWArchive::kNoVersion);

/// Runs the steps on a loading archive over the bytes: the cause it threw, or nothing when it went through.
std::optional<FWArchiveCause> LoadArchive(ByteView bytes, const std::function<void(FWArchive&)>& steps,
                                          std::int32_t version = FWArchive::kNoVersion);
