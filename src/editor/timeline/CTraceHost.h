#pragma once

#include <optional>
#include <span>
#include <string_view>

class VMSoundEngine;

/// What the timeline's editing needs of the preview and of the user.
class CTraceHost {
public:
    /// Playing or paused, when the play range and the blocks' places are locked.
    virtual bool IsPreviewBusy() const = 0;

    /// Comes before the chart's data is replaced.
    virtual void StopPreview() = 0;
    virtual VMSoundEngine* GetSoundEngine() const = 0;

    /// In milliseconds, when the dancer has the action.
    virtual std::optional<int> GetActionLength(std::string_view action) const = 0;
    virtual void BuildBoneGroup(int group, std::span<const int> bones) = 0;

    /// The text is UTF-8.
    virtual void ShowMessage(const char* szText) = 0;

protected:
    ~CTraceHost() = default;
};
