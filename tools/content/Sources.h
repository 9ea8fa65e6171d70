#pragma once

#include <string_view>

class ContentSet;

/// Adds every file below a disk folder, under its path there, in the form that the program reads.
bool AddSources(ContentSet& content, std::string_view diskFolder);
