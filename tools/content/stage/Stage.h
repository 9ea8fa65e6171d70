#pragma once

class ContentSet;

/// Adds the starter stage, "Maps\starter\starter.hcwld", with the files beside it, its scenery and its textures.
void AddStage(ContentSet& content);
