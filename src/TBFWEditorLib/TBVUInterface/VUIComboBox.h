#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

#include "foundation/containers/vector.h"

/// A box that shows one of its items and, when pressed, lists them all below it to choose from.
class VUIComboBox : public VUIObject {
public:
    struct Item {
        std::u16string strText;
        std::u16string strHint;
        int iColor = 0;
        int iData = 0;
        int iReserved = 0;
        std::string strDataName;
        std::string strPtrName;
    };

    VUIComboBox(std::string name, const VRect& rect);

    /// Returns the new count.
    int AddString(std::u16string_view text);
    int GetCount() const { return static_cast<int>(m_aItems.size()); }
    int GetCurSel() const { return m_iCurSel; }
    /// -1 to count - 1 is taken and returned; any other index returns -1 and changes nothing.
    int SetCurSel(int index);
    /// For -1 the text of the edit part; outside the items empty.
    std::u16string GetText(int index) const;
    std::u16string GetText() const override { return GetText(-1); }
    void ResetContent();

    bool IsDropped() const { return m_bDropped; }
    void Render(VUIPainter& painter) const override;
    void RenderOverlay(VUIPainter& painter) const override;
    bool IsAt(int x, int y) const override;
    bool IsOverlaying() const override { return m_bDropped; }
    void CloseOverlay() override { m_bDropped = false; }
    /// A press on the box opens or closes the list; a press on an item of the open list chooses it.
    void OnMouse(unsigned message, int x, int y) override;

private:
    int RowHeight() const;
    VRect ListRect() const;

    vector<Item> m_aItems;
    int m_iCurSel = -1;
    int m_iDefaultColor = -1;
    bool m_bDropped = false;
};
