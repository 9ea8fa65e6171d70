#pragma once

#include "TBFWEditorLib/fireworks/FWFireworkLeaf.h"
#include "TBFWEditorLib/mesh/MeshRecord.h"

class CharOutline;

/// Particles that rise from the surface of a shape: the outline of a graph glyph, pushed back into a solid. Its
/// "Text" assembly has a multi-plane particle element named "Text" that is handed the solid.
class FWFireworkGraph : public FWFireworkLeaf {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr float kDefaultDepth = 1.0f;
    static constexpr const char* kSurfaceElement = "Text";

    /// With the first assembly of its kind, when the list has one.
    FWFireworkGraph();

    /// The surface is made again before every launch, and never stored.
    void Serialize(FWArchive& ar) override;

    /// The profile and the depth.
    void FillDialog(FWDialogPropBase& dialog) const override;
    void ApplyDialog(const FWDialogPropBase& dialog) override;

    /// False when the assembly has no multi-plane particles named "Text".
    bool AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) override;

    /// The solid of the outline with the firework's depth. False, keeping the old surface, when a step fails.
    bool BuildMesh(const CharOutline& outline);

    float GetDepth() const { return m_fDepth; }
    void SetDepth(float depth) { m_fDepth = depth; }
    const MeshRecord& GetSurface() const { return m_surface; }

private:
    float m_fDepth = kDefaultDepth;
    MeshRecord m_surface;
};
