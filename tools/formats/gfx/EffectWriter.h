#pragma once

#include "foundation/record/Record.h"
#include "gfx/core/GfxElementType.h"

class V3DGFXEx;

/// The bytes of an effect file, with its tag. An older version leaves out the lines that it does not have yet.
std::vector<std::uint8_t> EncodeEffect(const V3DGFXEx& effect, Record::Form form = Record::Form::Text,
                                       std::uint32_t version = kGfxFileVersion);
