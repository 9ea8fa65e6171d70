#pragma once

#include "skin/hangers/V3DHungEffect.h"

class V3DEngine;

/// Lends the effect hangers of skin models the effects of the engine's legacy effect manager, placed but not started,
/// and gives each back to it when its hanger lets go. Loads nothing while the engine has no such manager.
V3DHungEffect::Loader LegacyHungEffectLoader(V3DEngine& engine);
