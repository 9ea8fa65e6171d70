#pragma once

#include "TBFWEditorLib/base/FWNamedItem.h"

#include <memory>
#include <vector>

class FWModifier;
struct FWRuntimeClass;

/// A kind of modifier that a custom firework can choose: its identifier, its name in the dialogs and its class.
class FWModifierEntry : public FWNamedItem {
public:
    FWModifierEntry(int id, const VString& name, const FWRuntimeClass& modifierClass)
        : FWNamedItem(id, name), m_pClass(&modifierClass)
    {
    }

    std::unique_ptr<FWNamedItem> Clone() const override { return std::make_unique<FWModifierEntry>(*this); }

    const FWRuntimeClass& GetClass() const { return *m_pClass; }

private:
    const FWRuntimeClass* m_pClass;
};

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
