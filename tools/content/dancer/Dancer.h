#pragma once

class ContentSet;

/// Adds the dancer: her composite model with a combined action for each move, and all that it names.
void AddDancer(ContentSet& content);
