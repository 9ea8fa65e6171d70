#pragma once

class ContentSet;

/// Adds the clear sky that a world starts with, and the gradient by which skies fade into each other.
void AddSky(ContentSet& content);
