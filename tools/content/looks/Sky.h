#pragma once

class ContentSet;

/// Adds the clear sky that a world starts with, a starry sky for the night ("night"), and the gradient by which
/// skies fade into each other.
void AddSky(ContentSet& content);
