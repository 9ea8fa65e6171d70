#pragma once

#include "TBFWEditorLib/base/FWNamedItem.h"
#include "gfx/property/GFX_PROPERTY.h"

class VScriptFile;

/// One value of an assembly that a designer sets: a named, typed value, and for a float its range. Its identifier is
/// its place in the list.
class FWOutterProperty : public FWNamedItem {
public:
    std::unique_ptr<FWNamedItem> Clone() const override { return std::make_unique<FWOutterProperty>(*this); }

    /// Reads "name type value", and for a FLOAT "minimum maximum", from the next line of the script.
    bool Load(VScriptFile& script, int index);

    const GFX_PROPERTY& GetValue() const { return m_value; }
    const GFX_PROPERTY& GetMinimum() const { return m_minimum; }
    const GFX_PROPERTY& GetMaximum() const { return m_maximum; }
    void SetValue(const GFX_PROPERTY& value) { m_value = value; }
    /// For an archive, which reads the value in place.
    GFX_PROPERTY& Value() { return m_value; }

private:
    GFX_PROPERTY m_value;
    GFX_PROPERTY m_minimum;
    GFX_PROPERTY m_maximum;
};
