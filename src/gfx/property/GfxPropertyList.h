#pragma once

#include <vector>

/// A caption of a type's list in the editor, in UTF-8.
struct GfxListedProperty {
    const char* szCaption = nullptr;
    int id = 0;
    int iListedAfter = 0; ///< 0 when it stands where its rows put it
};

using GfxPropertyList = std::vector<GfxListedProperty>;
