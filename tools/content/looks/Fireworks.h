#pragma once

class ContentSet;

/// One effect of each kind that the fireworks library knows, in "Gfx\烟花", beside the list and the settings that
/// come from the sources.
void AddFireworks(ContentSet& content);
