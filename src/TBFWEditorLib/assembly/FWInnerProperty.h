#pragma once

#include "foundation/text/VString.h"
#include "gfx/controllers/GfxCtrlType.h"
#include "gfx/property/GFX_PROPERTY.h"

#include <optional>
#include <span>
#include <string_view>

struct GFX_PROPERTY_ITEM;
class V3DGFXElement;
class V3DGFXEx;
class V3DGFXKeyPoint;
class V3DGFXKeyPointCtrl;

/// A parameter inside an effect, named by a dotted path of the captions of the effect's tables:
///     element.parameter
///     element.controller type.parameter
///     element.Keypoint.parameter
///     element.Keypoint.controller type and a number.parameter
/// The last form reaches the first controller of that type on the element's first key point.
class FWInnerProperty {
public:
    enum PointerType : int {
        POINTER_TYPE_NONE = 0,
        POINTER_TYPE_GFX = 1,
        POINTER_TYPE_ELEMENT = 2,
        POINTER_TYPE_CTRL = 3,
        POINTER_TYPE_KEYPOINT = 4,
    };

    /// True when the path leads to a parameter of the effect; otherwise it logs why not.
    bool InitWithString(V3DGFXEx* pGfx, std::string_view path);

    bool IsValid() const { return m_bValid; }
    PointerType GetPointerType() const { return m_pointerType; }

    /// The parameter's value. The property must be valid.
    GFX_PROPERTY GetValue() const;
    /// Writes the parameter; nothing when the property is not valid.
    void SetValue(const GFX_PROPERTY& value);

private:
    /// The text before the next dot, which leaves the path with its dot. Nothing at the end of the path or before an
    /// empty segment.
    std::optional<std::string_view> TakeSegment();
    bool IsLastSegment() const { return m_bLastTaken; }

    bool Resolve(V3DGFXEx& gfx);
    bool ResolveElement();
    bool ResolveKeyPoint();
    bool ResolveCtrl();
    /// The parameter of that caption in the table; false when it has none.
    bool TakeParam(std::span<const GFX_PROPERTY_ITEM> params, std::string_view caption);

    VString m_strPath;
    std::string_view m_rest;
    bool m_bLastTaken = false;

    V3DGFXElement* m_pElement = nullptr;
    V3DGFXKeyPoint* m_pKeyPoint = nullptr;
    V3DGFXKeyPointCtrl* m_pCtrl = nullptr;
    PointerType m_pointerType = POINTER_TYPE_NONE;
    int m_iParamID = -1;
    std::optional<GfxCtrlType> m_ctrlType; ///< for a parameter of a controller type set on the element
    bool m_bValid = false;
};
