#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <string>
#include <vector>

/// A piece of scenery that a block places: a lit model from the world's folder under "LitModels".
struct OrnamentDesc {
    V3DVECTOR3 vPos = {};
    V3DVECTOR3 vDir = {0, 0, 1};
    V3DVECTOR3 vUp = {0, 1, 0};
    bool bReflected = true;
    bool bRefracted = false;
    bool bThirdFlag = false; ///< kept from scene version 13
    /// Named as ".umd"; the file beside it is the ".bmd".
    std::string strFile = {};
};

/// An effect that scripts and effect blocks switch by its name.
struct ScriptGfxDesc {
    std::uint32_t dwID = 1;
    V3DVECTOR3 vPos = {};
    V3DVECTOR3 vDir = {0, 0, 1};
    V3DVECTOR3 vUp = {0, 1, 0};
    std::string strName = {};
    std::string strFile = {}; ///< relative to "Gfx"
};

/// A spot of light that is thrown on the ground, which may follow a route.
struct SpotCtrlDesc {
    std::uint32_t dwID = 1;
    V3DVECTOR3 vPos = {};
    V3DVECTOR3 vDir = {0, -1, 0}; ///< from the light to its target
    std::int32_t iRouteID = -1;
    V3DCOLOR color = kColorWhite;
    std::string strTexture = {};
};

/// The ornament's record in a companion, from scene version 4 on.
std::vector<std::uint8_t> EncodeOrnament(const OrnamentDesc& desc);
/// The record as a block holds it.
std::vector<std::uint8_t> EncodeScriptGfx(const ScriptGfxDesc& desc);
/// The spot's record in a companion.
std::vector<std::uint8_t> EncodeSpotCtrl(const SpotCtrlDesc& desc);
