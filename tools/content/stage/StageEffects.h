#pragma once

class ContentSet;

/// The stage's effects in "Gfx\stage" that are pictures: the glow of the tower lamps, and those that effect blocks
/// switch by name (the halo, the sparkle and the fountains). The ones of particles are sources in "content".
void AddStageEffects(ContentSet& content);
