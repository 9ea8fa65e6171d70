/*
 * Follows a dotted path of captions through an effect to one parameter, then reads or writes it.
 * InitWithString resets the state and starts a chain in which each Resolve step takes a segment,
 * stores the object it found, moves m_pointerType on and calls the next step. TakeParam ends the
 * chain by turning the last caption into the parameter id. GetValue and SetValue then pick the
 * object by m_pointerType, so InitWithString has to succeed first. The stored pointers are
 * borrowed and serve only as long as the effect keeps those objects.
 */
#include "TBFWEditorLib/assembly/FWInnerProperty.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/property/GfxTypeInfo.h"
#include "platform/os/Numbers.h"

namespace {

constexpr std::string_view kKeyPointSegment = "Keypoint";

/// The controller type and the number at its end, which must be there and not 0: "移动1".
std::optional<std::string_view> CutCtrlNumber(std::string_view segment)
{
    // This is the index just past the last character that is not a digit. For "Move12" it is 4, so
    // the number is "12" and the result "Move"; "Move" and "Move0" give nothing. A segment of
    // digits alone wraps npos to 0 and leaves an empty type.
    const std::size_t digits = segment.find_last_not_of("0123456789") + 1;
    const std::string_view number = segment.substr(digits);
    if (number.empty() || os::ToInt(number) == 0)
        return std::nullopt;
    return segment.substr(0, digits);
}

} // namespace

bool FWInnerProperty::InitWithString(V3DGFXEx* pGfx, std::string_view path)
{
    FW_ASSERT(pGfx);
    m_strPath = path;
    // The view must point into the member copy, not into the caller's text, because the Resolve
    // steps go on cutting segments from it.
    m_rest = m_strPath.View();
    m_bLastTaken = false;
    m_pElement = nullptr;
    m_pKeyPoint = nullptr;
    m_pCtrl = nullptr;
    // Resolve asserts this starting state. Resetting it with the other members lets one object be
    // used for several paths in turn.
    m_pointerType = POINTER_TYPE_GFX;
    m_iParamID = -1;
    m_ctrlType.reset();
    m_bValid = false;

    m_bValid = Resolve(*pGfx);
    if (!m_bValid) {
        if (FWLogFile* const pLog = FWGetLog())
            pLog->Log("FWInnerProperty::InitWithString(), error occur when parse the string.");
    }
    return m_bValid;
}

std::optional<std::string_view> FWInnerProperty::TakeSegment()
{
    // The flag marks the end of the path, which an empty m_rest could not do: after "a." the rest
    // is empty too, but one empty segment is still to be taken. For "a.b" the calls give "a", then
    // "b" with the flag set, then nothing.
    if (m_bLastTaken)
        return std::nullopt;
    const std::size_t dot = m_rest.find('.');
    const std::string_view segment = m_rest.substr(0, dot);
    if (dot == std::string_view::npos) {
        m_bLastTaken = true;
        m_rest = {};
    } else {
        m_rest.remove_prefix(dot + 1);
    }
    return segment.empty() ? std::nullopt : std::optional(segment);
}

bool FWInnerProperty::Resolve(V3DGFXEx& gfx)
{
    FW_ASSERT(m_pointerType == POINTER_TYPE_GFX);
    const std::optional<std::string_view> name = TakeSegment();
    if (!name)
        return false;
    m_pElement = gfx.FindElement(*name);
    if (!m_pElement)
        return false;
    m_pointerType = POINTER_TYPE_ELEMENT;
    return ResolveElement();
}

bool FWInnerProperty::ResolveElement()
{
    FW_ASSERT(m_pointerType == POINTER_TYPE_ELEMENT);
    const std::optional<std::string_view> segment = TakeSegment();
    const GFX_ELEMENT_TYPE_INFO* const pTypeInfo = GetGfxElementTypeInfo(m_pElement->GetType());
    if (!segment || !pTypeInfo)
        return false;
    // The flag refers to the segment just taken, so this test must follow TakeSegment. Two-part
    // paths end here, even when the second part is "Keypoint": it is then looked up as a parameter
    // caption.
    if (IsLastSegment())
        return TakeParam(pTypeInfo->properties, *segment);
    if (*segment == kKeyPointSegment) {
        const std::span<V3DGFXKeyPoint> keyPoints = m_pElement->GetKeyPointSet().GetKeyPoints();
        if (keyPoints.empty())
            return false;
        // A path has no way to choose another key point; an element without any makes it fail.
        m_pKeyPoint = &keyPoints.front();
        m_pointerType = POINTER_TYPE_KEYPOINT;
        return ResolveKeyPoint();
    }

    // Here the segment names a controller type set on the element itself, without a number. The
    // pointer type stays POINTER_TYPE_ELEMENT, and m_ctrlType alone tells GetValue and SetValue to
    // use the affector calls.
    const GFX_ELEMENT_TYPE_INFO* const pCtrlInfo = GetGfxCtrlTypeInfoByName(*segment);
    const std::optional<std::string_view> param = TakeSegment();
    if (!pCtrlInfo || !param || !TakeParam(pCtrlInfo->properties, *param))
        return false;
    m_ctrlType = static_cast<GfxCtrlType>(pCtrlInfo->type);
    return true;
}

bool FWInnerProperty::ResolveKeyPoint()
{
    FW_ASSERT(m_pointerType == POINTER_TYPE_KEYPOINT);
    const std::optional<std::string_view> segment = TakeSegment();
    if (!segment)
        return false;
    if (IsLastSegment())
        return TakeParam(GetGfxKeyPointPropTable(), *segment);

    const std::optional<std::string_view> caption = CutCtrlNumber(*segment);
    const GFX_ELEMENT_TYPE_INFO* const pCtrlInfo = caption ? GetGfxCtrlTypeInfoByName(*caption) : nullptr;
    if (!pCtrlInfo)
        return false;
    // The number must be there, but the first controller of the type is taken whatever it says.
    m_pCtrl = m_pKeyPoint->FindCtrl(static_cast<GfxCtrlType>(pCtrlInfo->type));
    if (!m_pCtrl)
        return false;
    m_pointerType = POINTER_TYPE_CTRL;
    return ResolveCtrl();
}

bool FWInnerProperty::ResolveCtrl()
{
    FW_ASSERT(m_pointerType == POINTER_TYPE_CTRL);
    const std::optional<std::string_view> segment = TakeSegment();
    // The controller's own type selects the table, so the caption is looked up only among
    // parameters of that kind of controller.
    const GFX_ELEMENT_TYPE_INFO* const pCtrlInfo = GetGfxCtrlTypeInfo(m_pCtrl->GetType());
    return segment && pCtrlInfo && TakeParam(pCtrlInfo->properties, *segment);
}

bool FWInnerProperty::TakeParam(std::span<const GFX_PROPERTY_ITEM> params, std::string_view caption)
{
    const GFX_PROPERTY_ITEM* const pItem = FindGfxPropertyByName(params, caption);
    m_iParamID = pItem ? pItem->id : -1;
    return pItem != nullptr;
}

GFX_PROPERTY FWInnerProperty::GetValue() const
{
    FW_ASSERT(IsValid());
    // The cases must match those in SetValue, or a parameter would be read from one object and
    // written to another. POINTER_TYPE_GFX cannot occur in a valid property, since Resolve
    // succeeds only beyond the element.
    switch (m_pointerType) {
    case POINTER_TYPE_ELEMENT:
        return m_ctrlType ? m_pElement->GetAffectorProperty(*m_ctrlType, m_iParamID)
                          : m_pElement->GetProperty(m_iParamID);
    case POINTER_TYPE_CTRL: return m_pCtrl->GetProperty(m_iParamID);
    case POINTER_TYPE_KEYPOINT: return m_pKeyPoint->GetProperty(m_iParamID);
    default: FW_ASSERT(false); return {};
    }
}

void FWInnerProperty::SetValue(const GFX_PROPERTY& value)
{
    if (!IsValid())
        return;
    switch (m_pointerType) {
    case POINTER_TYPE_ELEMENT:
        if (m_ctrlType)
            m_pElement->SetAffectorProperty(*m_ctrlType, m_iParamID, value);
        else
            m_pElement->SetProperty(m_iParamID, value);
        break;
    case POINTER_TYPE_CTRL: m_pCtrl->SetProperty(m_iParamID, value); break;
    case POINTER_TYPE_KEYPOINT: m_pKeyPoint->SetProperty(m_iParamID, value); break;
    default: FW_ASSERT(false);
    }
}
