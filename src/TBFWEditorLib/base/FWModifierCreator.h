#pragma once

#include "TBFWEditorLib/base/FWModifierEntry.h"

#include <memory>
#include <vector>

class FWModifier;

/// Makes the firework modifiers by their identifiers, and lists them for the dialogs.
class FWModifierCreator {
public:
    virtual ~FWModifierCreator() = default;

    /// Fills the list the first time; true.
    virtual bool Init();

    /// A new modifier of that kind with its default settings, or null.
    std::unique_ptr<FWModifier> CreateModifier(int id) const;

    const std::vector<std::unique_ptr<FWModifierEntry>>& GetEntries() const { return m_aEntries; }

private:
    std::vector<std::unique_ptr<FWModifierEntry>> m_aEntries;
    bool m_bInitialized = false;
};

FWModifierCreator* FWGetModifierCreator();
void FWReleaseModifierCreator();
