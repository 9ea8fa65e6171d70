#pragma once

/// The repository's root on disk, under which `content/` and the tests' small data files lie.
const char* SourceRoot();

/// The folder on disk that holds the built programs.
const char* BinaryFolder();
