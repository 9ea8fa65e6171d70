#pragma once

#include "TBFWEditorLib/glyphs/FWGlyph.h"

/// The base of the shapes whose outline becomes the surface that their firework's particles leave from: curves,
/// polygons, rectangles, ellipses, texts and groups of these. Their firework is always a graph firework.
class FWGlyphGraphBase : public FWGlyph {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Refuses a firework of another kind.
    void Serialize(FWArchive& ar) override;

    /// Hands the outline, in world units with y up and about its own centre, to the firework, which is launched
    /// from that centre. False without an outline or when the firework cannot use it.
    bool PrepareFirework(float fScale) override;
    bool IsGraphGlyph() const override { return true; }
    const char* GetDialogName() const override;

    /// Moves the shape by whole pixels and keeps its size exactly, as a group moves its members.
    virtual void MoveBy(int dx, int dy);

protected:
    FWGlyphGraphBase() = default;

    /// Any angle but zero turns the shape, however small.
    bool IsRotated() const { return m_dAngle != 0.0; }
};
