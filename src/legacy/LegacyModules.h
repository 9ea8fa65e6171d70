#pragma once

class V3DEngine;

/// Hands the engine, before its Init, the three managers of the legacy formats, which need each other.
void AddLegacyModules(V3DEngine& engine);
