/*
 * Builds the list of modifier kinds from one table and makes modifiers from it. Init has to run
 * first: on an empty list CreateModifier finds no identifier and returns null. Releasing the
 * creator drops the list, so the next one needs Init again.
 */
#include "TBFWEditorLib/base/FWModifierCreator.h"

#include "TBFWEditorLib/art/FWModifierParabola.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "platform/os/Gbk.h"

#include <algorithm>

namespace {

struct ModifierKind {
    int id;
    const char* name;
    const FWRuntimeClass* pClass;
};

/// In identifier order.
const ModifierKind kModifierKinds[]{
    {FWModifierParabola::kKind, "抛物下落", &FWModifierParabola::kRuntimeClass},
    {FWModifierRing::kKind, "环形炸开", &FWModifierRing::kRuntimeClass},
};

} // namespace

bool FWModifierCreator::Init()
{
    // A second pass would append every kind again.
    if (m_bInitialized)
        return true;
    for (const ModifierKind& kind : kModifierKinds)
        m_aEntries.push_back(std::make_unique<FWModifierEntry>(kind.id, Gbk(kind.name), *kind.pClass));
    m_bInitialized = true;
    return true;
}

std::unique_ptr<FWModifier> FWModifierCreator::CreateModifier(int id) const
{
    const auto found = std::ranges::find(m_aEntries, id, &FWModifierEntry::GetID);
    if (found == m_aEntries.end())
        return nullptr;
    // The cast is unchecked, so each class in the table must derive from FWModifier and have a
    // create function.
    std::unique_ptr<FWModifier> pModifier(static_cast<FWModifier*>((*found)->GetClass().CreateObject()));
    pModifier->SetDefault();
    return pModifier;
}

FWModifierCreator* FWGetModifierCreator()
{
    return FWSingleton<FWModifierCreator>::Get();
}

void FWReleaseModifierCreator()
{
    FWSingleton<FWModifierCreator>::Release();
}
