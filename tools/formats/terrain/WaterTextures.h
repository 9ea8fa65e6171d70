#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// All images of the water, by their paths in the program folder. They tile, and the sequences loop.
std::map<std::string, std::vector<std::uint8_t>> MakeWaterTextures();
