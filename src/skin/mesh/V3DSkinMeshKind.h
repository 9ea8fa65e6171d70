#pragma once

#include "engine/base/V3DClassID.h"

#include <algorithm>
#include <array>

/// The kinds of mesh that a skin has, in the order of its file.
inline constexpr std::array kSkinMeshKinds = {V3DClassID::SkinMesh,      V3DClassID::RigidMesh,
                                              V3DClassID::MorphSkinMesh, V3DClassID::MorphRigidMesh,
                                              V3DClassID::SuppleMesh,    V3DClassID::MuscleMesh};

/// The place of a kind among them, or their number for a class that is no mesh.
constexpr std::size_t V3DPlaceOfMeshKind(V3DClassID kind)
{
    return static_cast<std::size_t>(std::ranges::find(kSkinMeshKinds, kind) - kSkinMeshKinds.begin());
}

template <class T>
using V3DPerMeshKind = std::array<T, kSkinMeshKinds.size()>;
