/*
 * Creates the effect manager and the two model managers, and passes their ownership to the engine
 * in that order.
 */
#include "legacy/LegacyModules.h"

#include "engine/core/V3DEngine.h"
#include "legacy/effect/V3DGFXMan.h"
#include "legacy/model/V3DModelMan.h"
#include "legacy/model/V3DMoxMan.h"

void AddLegacyModules(V3DEngine& engine)
{
    engine.AddModule(std::make_unique<V3DGFXMan>());
    engine.AddModule(std::make_unique<V3DMoxMan>());
    engine.AddModule(std::make_unique<V3DModelMan>());
}
