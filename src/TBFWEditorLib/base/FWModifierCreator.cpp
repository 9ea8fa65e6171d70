#include "TBFWEditorLib/base/FWModifierCreator.h"

#include "TBFWEditorLib/art/FWModifierParabola.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "platform/os/Gbk.h"

#include <algorithm>

bool FWModifierCreator::Init()
{
    if (m_bInitialized)
        return true;
    m_aEntries.push_back(std::make_unique<FWModifierEntry>(FWModifierParabola::kKind, Gbk("抛物下落"),
                                                           FWModifierParabola::kRuntimeClass));
    m_aEntries.push_back(
        std::make_unique<FWModifierEntry>(FWModifierRing::kKind, Gbk("环形炸开"), FWModifierRing::kRuntimeClass));
    m_bInitialized = true;
    return true;
}

std::unique_ptr<FWModifier> FWModifierCreator::CreateModifier(int id) const
{
    const auto found = std::ranges::find(m_aEntries, id, &FWModifierEntry::GetID);
    if (found == m_aEntries.end())
        return nullptr;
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
