#pragma once

#include "engine/shader/V3DProgramPtr.h"

#include <array>

class VIniFile;

/// The vertex shaders that draw skins: one set for each kind of lighting, and in each set one for each kind of mesh.
class V3DSkinShaderTable {
public:
    static constexpr int kSetCount = 4;
    static constexpr int kSlotCount = 12;

    // A morph mesh adds the number of channels that it blends. The list names programs for none and for
    // kMorphChannels only, so a mesh of one to three channels finds no program, and is not drawn.
    static constexpr int kSkinSlot = 0;
    static constexpr int kRigidSlot = 1;
    static constexpr int kMorphSkinSlot = 2;
    static constexpr int kMorphRigidSlot = 7;
    static constexpr int kMorphChannels = 4;

    static constexpr int SetFor(bool bSpecular, bool bPointLight)
    {
        return (bSpecular ? 0 : 1) + (bPointLight ? 2 : 0);
    }

    /// A program that the list names and that cannot be loaded is logged and leaves its place empty.
    void Load(V3DShaderMan& shaderMan, const VIniFile& list);
    void Release() { m_aSets = {}; }

    /// Null when the list named none, or for a place that does not exist.
    V3DVertexShader* Get(int iSet, int iSlot) const;

private:
    std::array<std::array<V3DVertexShaderPtr, kSlotCount>, kSetCount> m_aSets;
};
