/*
 * Moves a property's content in the archive's direction, but not its type. When loading, the value
 * must already have the type it was stored with, as that decides whether four raw bytes or a
 * NUL-terminated text is read. Other types move nothing.
 */
#include "TBFWEditorLib/base/SerializeGfxProperty.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "gfx/property/GFX_PROPERTY.h"

namespace {

constexpr std::size_t kNumberBytes = 4;

} // namespace

void SerializeGfxProperty(GFX_PROPERTY& value, FWArchive& ar)
{
    switch (value.GetType()) {
    case GfxValueType::Int:
    case GfxValueType::Float:
        if (ar.IsLoading())
            ar.Read(value.GetPayload().data(), kNumberBytes);
        else
            ar.Write(value.GetPayload().data(), kNumberBytes);
        break;
    case GfxValueType::Text:
        if (ar.IsLoading()) {
            VString text;
            ar.ReadString(text);
            value = GFX_PROPERTY(text);
        } else {
            ar.WriteString(value.ToText());
        }
        break;
    default: break;
    }
}
