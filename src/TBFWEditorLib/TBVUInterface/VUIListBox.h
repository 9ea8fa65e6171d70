#pragma once

#include "TBFWEditorLib/TBVUInterface/EditBoxItemTable.h"
#include "TBFWEditorLib/TBVUInterface/VUIFrame.h"
#include "foundation/containers/vector.h"
#include "foundation/math/V3DColor.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class V2DSprite;

/// Lines of formatted text, one item each, with a scroll bar when they do not all fit. Items may carry inline
/// items in markup, and data for their owner.
class VUIListBox : public VUIObject {
public:
    static constexpr int kColumns = 6;
    static constexpr int kColorColumns = 20;
    static constexpr std::uint32_t kAllItemTypes = 0xF;

    enum HitPart { kHitNone = -1, kHitItems = 0, kHitUpArrow = 2, kHitDownArrow = 3, kHitBar = 4, kHitThumb = 5 };

    /// The built-in look is a frame and the scroll bar's images, with these sizes.
    struct Look {
        std::optional<VUIFrame> frame = VUIFrame{1, 24, 24};
        std::optional<VUISize> upArrow = VUISize{16, 16};
        std::optional<VUISize> downArrow = VUISize{16, 16};
        std::optional<VUISize> scrollBar = VUISize{16, 16};
        std::optional<VUISize> thumb = VUISize{16, 16};
    };

    VUIListBox(std::string name, const VRect& rect);
    ~VUIListBox() override;

    /// Returns the new count.
    int AddString(std::u16string_view text);
    /// The index, or -1 out of range.
    int SetItemText(int index, std::u16string_view text);
    std::u16string GetItemText(int index) const;
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_aItems.size()); }
    int GetCurSel() const { return m_iCurSel; }
    /// Any index is kept as it is.
    void SetCurSel(int index) { m_iCurSel = index; }
    bool IsSelected(int index) const;
    void SetSel(int index, bool bSelected);
    int GetSelCount() const { return m_iSelCount; }

    int SetItemData(int index, int value, int column, std::string_view dataName);
    int SetItemDataPtr(int index, void* pData, int column, std::string_view dataName);
    /// -1 out of range. A value that is not 0 under another data name is reported, and returned all the same.
    int GetItemData(int index, int column, std::string_view dataName) const;
    void* GetItemDataPtr(int index, int column, std::string_view dataName) const;
    /// The inline items of an item's text; null out of range.
    const EditBoxItemTable* GetItemTable(int index) const;
    int GetItemLines(int index) const;

    /// Which part of the box the point, relative to the box, falls on (of HitPart).
    int HitTest(int x, int y) const;
    /// Lays the items out again: their line counts, whether the bar shows, and the last page.
    void Layout();
    int GetFirstItemOfLastPage() const { return m_iFirstOfLastPage; }
    int GetTopIndex() const { return m_iTopIndex; }
    void SetTopIndex(int index);
    bool IsScrollBarShown() const { return m_bScrollBarShown; }

    void SetMultiSelect(bool bMulti) { m_bMultiSelect = bMulti; }
    void SetAlwaysShowScrollBar(bool bAlways) { m_bAlwaysShowScrollBar = bAlways; }
    void SetAutoLayout(bool bAuto) { m_bAutoLayout = bAuto; }
    void SetItemTypeMask(std::uint32_t mask) { m_itemTypeMask = mask; }
    void SetOwnFont(V3DFTFont* pFont, float fPointSize);
    void SetDefaultColor(V3DCOLOR color) { m_defaultColor = color; }
    void SetAlpha(int iAlpha) { m_iAlpha = iAlpha; }
    void SetImageList(std::vector<V2DSprite*> images) { m_aImages = std::move(images); }
    void SetLook(const Look& look) { m_look = look; }

    void Render(VUIPainter& painter) const override;
    /// A press on the items selects the one under it; on the bar it scrolls.
    void OnMouse(unsigned message, int x, int y) override;

private:
    struct Item {
        std::u16string strText;
        int iLines = 1;
        bool bSelected = false;
        std::array<V3DCOLOR, kColorColumns> aColors{};
        std::array<int, 2> aReserved{};
        std::u16string strHint;
        std::array<int, kColumns> aData{};
        std::array<void*, kColumns> aDataPtr{};
        std::array<std::string, kColumns> aDataNames;
        std::array<std::string, kColumns> aPtrNames;
        std::unique_ptr<EditBoxItemTable> pTable = std::make_unique<EditBoxItemTable>();
    };

    float GetScale() const;
    V3DFTFont* GetListFont() const;
    int LineHeight() const;
    /// The lines that the text area holds.
    int VisibleLines() const;
    /// Where item text goes, relative to the box; narrower by the bar when it shows.
    VRect TextArea(bool bWithBar) const;
    int MeasureLines(const Item& item, bool bWithBar) const;
    int ScaledWidth(const std::optional<VUISize>& image) const;
    int ScaledHeight(const std::optional<VUISize>& image) const;
    int ThumbTop() const;
    int ItemAt(int y) const;
    bool IsValid(int index) const { return index >= 0 && index < GetCount(); }

    vector<Item> m_aItems;
    int m_iCurSel = 0;
    int m_iSelCount = 0;
    bool m_bMultiSelect = false;
    bool m_bAlwaysShowScrollBar = false;
    bool m_bAutoLayout = true;
    bool m_bScrollBarShown = false;
    std::uint32_t m_itemTypeMask = kAllItemTypes;
    int m_iFirstOfLastPage = 0;
    int m_iTopIndex = 0;
    Look m_look;
    V3DFTFont* m_pOwnFont = nullptr;
    float m_fFontSize = 0.0f;
    V3DCOLOR m_defaultColor = 0xFFFFFFFF;
    int m_iAlpha = 255;
    std::vector<V2DSprite*> m_aImages;
};
