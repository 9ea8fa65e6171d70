#pragma once

class ContentSet;

/// The beat click and the sounds of the grades.
void AddSounds(ContentSet& content);
