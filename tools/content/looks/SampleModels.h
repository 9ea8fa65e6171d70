#pragma once

class ContentSet;

/// The models that the effects in "Gfx\samples" refer to.
void AddSampleModels(ContentSet& content);
