/*
 * Answers a timeline's questions from plain fields that a test sets beforehand, and records what
 * the timeline tells it.
 */
#pragma once

#include "editor/timeline/CTraceHost.h"

#include <string>
#include <vector>

/// A timeline's host without a preview, which keeps the messages that it is given.
struct QuietTraceHost : CTraceHost {
    virtual ~QuietTraceHost() = default;

    bool IsPreviewBusy() const override { return busy; }
    // Clearing the flag lets a test see that the preview was stopped.
    void StopPreview() override { busy = false; }
    VMSoundEngine* GetSoundEngine() const override { return pSoundEngine; }
    std::optional<int> GetActionLength(std::string_view) const override { return actionLength; }
    void BuildBoneGroup(int, std::span<const int>) override {}
    void ShowMessage(const char* szText) override { messages.emplace_back(szText); }

    bool busy = false;
    VMSoundEngine* pSoundEngine = nullptr;
    // Given for every action name alike; empty means that no length is known.
    std::optional<int> actionLength;
    std::vector<std::string> messages;
};
