#pragma once

class ContentSet;

namespace stage {

inline constexpr const char* kBirdModel = "Models\\Stage\\bird.smd";

/// A small white bird as a skinned model: a body and two wings that beat in its one action, "扇动翅膀".
void AddBird(ContentSet& content);

} // namespace stage
