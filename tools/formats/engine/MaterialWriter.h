#pragma once

#include "engine/material/V3DMaterial.h"

#include <string>

struct MaterialData {
    std::string name = "material";
    V3DMATERIALPARAM values = V3DMaterial::kDefault;
    bool twoSided = false;
};

/// As a part of a mesh, a lit mesh or a skin, in the record's form.
bool WriteMaterial(Record& record, const MaterialData& material);

/// A line of text, or in binary a string with its NUL.
void WriteHeading(Record& record, const std::string& heading);
