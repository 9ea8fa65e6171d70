#pragma once

#include "gfx/controllers/GfxCtrlType.h"
#include "gfx/core/GfxElementType.h"

#include <span>
#include <string_view>

// The captions of types and properties, in GBK. Fireworks formulas name properties by them, so they never change.

struct GFX_PROPERTY_ITEM {
    const char* szCaption = nullptr;
    int id = 0;
};

/// A type of element or of controller.
struct GFX_ELEMENT_TYPE_INFO {
    const char* szCaption = nullptr;
    int type = 0;
    std::span<const GFX_PROPERTY_ITEM> properties = {};
    const char* szAffectorGroup = nullptr; ///< null for a type without affectors
    std::span<const GFX_ELEMENT_TYPE_INFO> affectors = {};
};

std::span<const GFX_ELEMENT_TYPE_INFO> GetGfxElementTypes();
std::span<const GFX_ELEMENT_TYPE_INFO> GetGfxCtrlTypes();
int GetGfxCtrlTypeCount();
std::span<const GFX_PROPERTY_ITEM> GetGfxKeyPointPropTable();

// Each gives null when there is no such row.
const GFX_ELEMENT_TYPE_INFO* GetGfxElementTypeInfo(GfxElementType type);
const GFX_ELEMENT_TYPE_INFO* GetGfxCtrlTypeInfo(GfxCtrlType type);
const GFX_ELEMENT_TYPE_INFO* GetGfxCtrlTypeInfoByName(std::string_view caption);
const GFX_PROPERTY_ITEM* FindGfxPropertyByName(std::span<const GFX_PROPERTY_ITEM> properties, std::string_view caption);
