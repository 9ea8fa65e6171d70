#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

/// A bar filled from the left by its progress, 0 to 100. Its "Fill Image File" names the fill: one whose name says
/// red is drawn red, any other blue.
class VUIProgress : public VUIObject {
public:
    static constexpr const char* kFillImageProperty = "Fill Image File";

    VUIProgress(std::string name, const VRect& rect);

    int GetProgress() const { return m_iProgress; }
    /// Below 0 is 0, above 100 is 100.
    void SetProgress(int iProgress);
    /// Whether the fill is the red one.
    bool IsFilledRed() const;

    void Render(VUIPainter& painter) const override;

private:
    int m_iProgress = 0;
};
