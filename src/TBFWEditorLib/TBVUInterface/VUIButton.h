#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

/// A button with a caption. A push-like one stays pressed until it is set back.
class VUIButton : public VUIObject {
public:
    VUIButton(std::string name, const VRect& rect, std::u16string_view text = {}, bool bPushLike = false);

    bool IsPushLike() const { return m_bPushLike; }
    bool IsPushDown() const { return m_bPushDown; }
    void SetPushDown(bool bDown) { m_bPushDown = bDown; }

    void Render(VUIPainter& painter) const override;
    void OnMouse(unsigned message, int x, int y) override;

private:
    bool m_bPushLike;
    bool m_bPushDown = false;
    bool m_bHeld = false;
};
