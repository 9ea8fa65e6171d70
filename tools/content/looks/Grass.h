#pragma once

class ContentSet;

/// Adds a tuft of grass as a blade model for grass types, and as the model that stands in for a missing one.
void AddGrass(ContentSet& content);
