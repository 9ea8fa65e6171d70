#pragma once

#include "TBFWEditorLib/graph/FWCompositeLayout.h"
#include "TBFWEditorLib/graph/FWGlyphGraphBase.h"

#include <vector>

/// A group of graph glyphs with one firework, whose surface is the union of their outlines. It is moved and resized
/// as a box, and its members keep their places in it as fractions of its rectangle. It is never turned. Owns its
/// members.
class FWGlyphComposite : public FWGlyphGraphBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kHandleCount = 8;

    FWGlyphComposite();
    ~FWGlyphComposite() override;

    /// Loading replaces the members, which must all be graph glyphs, and lays them out again.
    void Serialize(FWArchive& ar) override;

    /// The contours of every member, in order.
    std::unique_ptr<CharOutline> CreateOutline() const override;
    /// Refused when the box would turn inside out or become smaller than 3 × 3.
    void MoveHandle(int handle, int x, int y) override;
    /// The union of the members' rectangles.
    VRect GetRect() const override { return m_shapeRect; }
    /// A box of the same size moves every member by exactly the same pixels; another size places each member by its
    /// fractions.
    void SetRect(int left, int top, int right, int bottom) override;
    double GetAngle() const override { return 0.0; }
    void SetAngle(double /*angle*/) override {}
    VRect GetBoundingRect() const override { return m_boundingRect; }
    int GetHandleCount() const override { return kHandleCount; }
    FWPoint GetHandlePoint(int handle) const override;
    bool HitTest(const FWPoint& point) const override;

    FWGlyphPos GetHeadPosition() const override { return m_children.GetHeadPosition(); }
    FWGlyph* GetHead() const override;
    FWGlyphPos GetTailPosition() const override { return m_children.GetTailPosition(); }
    FWGlyph* GetTail() const override;
    FWGlyph* GetNext(FWGlyphPos& position) const override;
    FWGlyph* GetPrev(FWGlyphPos& position) const override;
    FWGlyph* GetAt(FWGlyphPos position) const override;
    FWGlyphChain RemoveAll() override;
    FWGlyphPos Find(const FWGlyph* pGlyph, FWGlyphPos start = nullptr) const override;
    FWGlyphPos AddHead(std::unique_ptr<FWGlyph> pGlyph) override;
    FWGlyphPos AddTail(std::unique_ptr<FWGlyph> pGlyph) override;
    int GetCount() const override { return m_children.GetCount(); }
    bool HasChildren() const override { return !m_children.IsEmpty(); }
    void DeleteAll() override;

    /// Both rectangles and the fractions from the members as they stand now. The member operations leave this to
    /// their caller.
    void RecalcLayout();

private:
    static constexpr int kListBlock = 10;

    FWGlyphChain m_children{kListBlock};
    /// One for each member, in their order.
    std::vector<FWLayoutFraction> m_aLayout;
    VRect m_boundingRect;
    VRect m_shapeRect;
};
