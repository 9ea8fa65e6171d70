#pragma once

#include "foundation/log/VAssert.h"

#include <string_view>

/// The path of a source file of this library from the library's own folder on, "TBFWEditorLib/base/FWArchive.cpp",
/// so that a report reads the same wherever the tree was built.
constexpr const char* FWSourceName(const char* path)
{
    constexpr std::string_view kLibraryFolder = "TBFWEditorLib/";
    const std::string_view whole(path);
    const std::size_t start = whole.rfind(kLibraryFolder);
    return start == std::string_view::npos ? path : path + start;
}

/// Checks an invariant of the library, in every build, and names the condition and the source file when it fails.
/// It is for the programmer's mistakes, never for what an archive or a user supplies.
#define FW_ASSERT(...) ((__VA_ARGS__) ? void() : VAssertFailed(#__VA_ARGS__, FWSourceName(__FILE__), __LINE__))
