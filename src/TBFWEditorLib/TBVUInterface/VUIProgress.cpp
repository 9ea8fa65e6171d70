#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"

#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"
#include "platform/os/Gbk.h"

#include <algorithm>

namespace {
constexpr int kFull = 100;
}

VUIProgress::VUIProgress(std::string name, const VRect& rect) : VUIObject(std::move(name), rect) {}

void VUIProgress::SetProgress(int iProgress)
{
    m_iProgress = std::clamp(iProgress, 0, kFull);
}

bool VUIProgress::IsFilledRed() const
{
    static const std::string kRed = os::Utf8ToGbk("红");
    std::string fill;
    return GetProperty(kFillImageProperty, fill) && fill.find(kRed) != std::string::npos;
}

void VUIProgress::Render(VUIPainter& painter) const
{
    const VRect rect = GetWindowRect();
    painter.FillRect(rect, vuilook::kWell);
    const int filled = (rect.Width() - 2) * m_iProgress / kFull;
    painter.FillRect({rect.left + 1, rect.top + 1, rect.left + 1 + filled, rect.bottom - 1},
                     IsFilledRed() ? vuilook::kFillRed : vuilook::kFillBlue);
    painter.FrameRect(rect, vuilook::kEdge);
}
