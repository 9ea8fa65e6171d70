#pragma once

class ContentSet;

/// The countdown, the grades, the hint for the beat key, the step effect, and the spot light's and shadow's pictures.
void AddDanceEffects(ContentSet& content);
