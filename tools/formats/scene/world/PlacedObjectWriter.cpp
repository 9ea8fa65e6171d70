/*
 * Turns one description into the bytes of one record, field by field in a fixed order; putting the
 * record into a companion or a block is left to the caller.
 */
#include "formats/scene/world/PlacedObjectWriter.h"

#include "formats/terrain/RawBytes.h"

#include <array>

std::vector<std::uint8_t> EncodeOrnament(const OrnamentDesc& desc)
{
    // Each flag takes one byte, and the zero byte after the three fills up the word.
    const auto flag = [](bool b) { return static_cast<std::uint8_t>(b ? 1 : 0); };
    return RawBytes(desc.vPos, desc.vDir, desc.vUp, flag(desc.bReflected), flag(desc.bRefracted), flag(desc.bThirdFlag),
                    std::uint8_t{0}, desc.strFile);
}

std::vector<std::uint8_t> EncodeScriptGfx(const ScriptGfxDesc& desc)
{
    return RawBytes(desc.dwID, desc.vPos, desc.vDir, desc.vUp, desc.strName, desc.strFile);
}

std::vector<std::uint8_t> EncodeSpotCtrl(const SpotCtrlDesc& desc)
{
    // The name before the texture is not read.
    return RawBytes(desc.dwID, desc.vPos, desc.vDir, std::array<std::uint32_t, 3>{}, desc.iRouteID, desc.color,
                    std::string("spot"), desc.strTexture);
}
