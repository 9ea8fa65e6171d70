#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

#include "TBFWEditorLib/TBVUInterface/VUICommon.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIManager.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"
#include "foundation/log/VLogOutput.h"

namespace {
constexpr int kLineDataNameMismatch = 622;
}

VUIObject::VUIObject(std::string name, const VRect& rect) : m_strName(std::move(name)), m_rect(rect) {}

VUIObject::~VUIObject() = default;

VUIPoint VUIObject::GetPos(bool bRelative) const
{
    VUIPoint pos{m_rect.left, m_rect.top};
    if (!bRelative && m_pParent) {
        const VUIPoint dialog = m_pParent->GetPos();
        pos.x += dialog.x;
        pos.y += dialog.y;
    }
    return pos;
}

VRect VUIObject::GetWindowRect() const
{
    VUIPoint pos = GetPos();
    if (m_pParent && m_pParent->GetManager()) {
        pos.x += m_pParent->GetManager()->GetArea().left;
        pos.y += m_pParent->GetManager()->GetArea().top;
    }
    return {pos.x, pos.y, pos.x + m_rect.Width(), pos.y + m_rect.Height()};
}

bool VUIObject::GetProperty(std::string_view name, std::string& value) const
{
    const auto found = m_properties.find(name);
    if (found == m_properties.end())
        return false;
    value = found->second;
    return true;
}

bool VUIObject::SetProperty(std::string_view name, std::string_view value)
{
    m_properties.insert_or_assign(std::string(name), std::string(value));
    return true;
}

void VUIObject::SetDataPtr(void* pData, std::string_view dataName)
{
    m_pData = pData;
    m_strDataName = dataName;
}

void* VUIObject::GetDataPtr(std::string_view dataName) const
{
    if (m_pData && dataName != m_strDataName)
        ReportErrorFmt(kLineDataNameMismatch, kLogError, "VUIObject::GetDataPtr(), data name not match");
    return m_pData;
}

V3DFTFont* VUIObject::GetFont() const
{
    if (m_pFont)
        return m_pFont;
    return m_pParent && m_pParent->GetManager() ? m_pParent->GetManager()->GetDefaultFont() : nullptr;
}

bool VUIObject::HasFocus() const
{
    return m_pParent && m_pParent->GetFocus() == this;
}

void VUIObject::Render(VUIPainter&) const {}

void VUIObject::RenderOverlay(VUIPainter&) const {}

void VUIObject::OnMouse(unsigned, int, int) {}

bool VUIObject::OnKey(unsigned, WPARAM)
{
    return false;
}
