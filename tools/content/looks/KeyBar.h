#pragma once

class ContentSet;

/// The models of the key bar, with their effects and textures: arrows, boards, bar, highlight and ball.
void AddKeyBar(ContentSet& content);
