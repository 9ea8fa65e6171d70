#pragma once

#include "TBFWEditorLib/base/FWModifierEntry.h"

#include <memory>
#include <vector>

class FWArt;

/// Makes the text-art styles by their numbers, and lists them for the text dialog.
class FWArtCreator {
public:
    virtual ~FWArtCreator() = default;

    /// Fills the list the first time; true.
    bool Init();

    /// A new style of that number with its default settings, or null. Only after Init.
    std::unique_ptr<FWArt> CreateArt(int number) const;

    const std::vector<std::unique_ptr<FWModifierEntry>>& GetEntries() const { return m_aEntries; }

private:
    std::vector<std::unique_ptr<FWModifierEntry>> m_aEntries;
    bool m_bInited = false;
};

FWArtCreator* FWGetArtCreator();
void FWReleaseArtCreator();
