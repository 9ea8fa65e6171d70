#pragma once

#include "TBFWEditorLib/glyphs/FWGlyph.h"

class FWArchive;
class FWFireworkGroup;
class FWView;
struct V3DMATRIX4;

/// The glyphs of a drawing board in drawing order, with the selection and the scale from board pixels to world
/// units. Owns the glyphs. The selection holds each glyph at most once, in the list's order.
class FWGlyphList {
public:
    using SelectionPos = VList2<FWGlyphPos>::Position;

    static constexpr float kDefaultScale = 0.5f;

    FWGlyphList() = default;
    FWGlyphList(const FWGlyphList&) = delete;
    FWGlyphList& operator=(const FWGlyphList&) = delete;
    virtual ~FWGlyphList();

    /// A count, then each glyph as an object. Loading replaces the glyphs; those read before a failure stay.
    virtual void Serialize(FWArchive& ar);
    virtual void DeleteAll();
    /// Trades glyphs with the other list; both selections are cleared. The scales stay.
    void SwapGlyphs(FWGlyphList& other);

    const FWGlyphChain& GetGlyphs() const { return m_glyphs; }
    int GetCount() const { return m_glyphs.GetCount(); }
    static FWGlyph* GetAt(FWGlyphPos position) { return position->data.get(); }
    FWGlyphPos AddTail(std::unique_ptr<FWGlyph> pGlyph);
    /// Hands the glyph over to the caller; it leaves the selection too.
    std::unique_ptr<FWGlyph> RemoveAt(FWGlyphPos position);
    /// Null when the glyph is not in the list.
    FWGlyphPos Find(const FWGlyph* pGlyph) const;

    /// The last drawn of the glyphs under the point, or null.
    FWGlyphPos FindGlyphAt(const FWPoint& point) const;

    SelectionPos GetFirstSelected() const { return m_selection.GetHeadPosition(); }
    /// The glyph at the cursor, which then steps on.
    FWGlyphPos GetNextSelected(SelectionPos& cursor) const { return VList2<FWGlyphPos>::GetNext(cursor); }
    int GetSelectedCount() const { return m_selection.GetCount(); }
    bool IsSelected(FWGlyphPos position) const { return m_selection.Find(position) != nullptr; }
    void ClearSelection() { m_selection.RemoveAll(); }
    /// The glyph must not be selected yet.
    void Select(FWGlyphPos position);
    void Deselect(FWGlyphPos position);
    void ToggleSelect(FWGlyphPos position);
    void SelectAll();
    /// Around the selected glyphs that cover anything; all zero when none does.
    VRect GetSelectionRect() const;
    /// Takes the selected glyphs out of the list, in its order, and clears the selection.
    FWGlyphChain RemoveSelected();

    /// "效果" and one more than the largest number that follows it in the glyphs' names.
    VWString GetUniqueName() const;

    /// Gets every glyph's firework ready and adds its effects to the group; stops at the first failure.
    bool AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) const;

    /// Every glyph in order, then the handles of the selected ones.
    void RenderAll(FWView& view) const;
    void RenderSelectionHandles(FWView& view) const;

    void SetScale(float fScale) { m_fScale = fScale; }
    float GetScale() const { return m_fScale; }

private:
    void CheckPosition(FWGlyphPos pos) const;

    FWGlyphChain m_glyphs;
    float m_fScale = kDefaultScale;
    VList2<FWGlyphPos> m_selection;
};
