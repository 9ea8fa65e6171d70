#include "TBFWEditorLib/art/FWArtCreator.h"

#include "TBFWEditorLib/art/FWArtArc.h"
#include "TBFWEditorLib/art/FWArtDoubleArc.h"
#include "TBFWEditorLib/art/FWArtNoChange.h"
#include "TBFWEditorLib/art/FWArtStepScale.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/art/FWArtWave.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "platform/os/Gbk.h"

#include <algorithm>

namespace {

struct ArtKind {
    const char* name;
    const FWRuntimeClass* pClass;
};

/// In number order: a style's number is its place here.
const ArtKind kArtKinds[]{
    {"原始样式", &FWArtNoChange::kRuntimeClass}, {"倾斜", &FWArtTilt::kRuntimeClass},
    {"弧形", &FWArtArc::kRuntimeClass},          {"双弧形", &FWArtDoubleArc::kRuntimeClass},
    {"波浪形", &FWArtWave::kRuntimeClass},       {"渐变放缩", &FWArtStepScale::kRuntimeClass},
};

} // namespace

bool FWArtCreator::Init()
{
    if (m_bInited)
        return true;
    for (int number = 0; number < std::ssize(kArtKinds); ++number) {
        const ArtKind& kind = kArtKinds[number];
        m_aEntries.push_back(std::make_unique<FWModifierEntry>(number, Gbk(kind.name), *kind.pClass));
    }
    m_bInited = true;
    return true;
}

std::unique_ptr<FWArt> FWArtCreator::CreateArt(int number) const
{
    FW_ASSERT(m_bInited);
    const auto found = std::ranges::find(m_aEntries, number, &FWModifierEntry::GetID);
    if (found == m_aEntries.end())
        return nullptr;
    return std::unique_ptr<FWArt>(static_cast<FWArt*>((*found)->GetClass().CreateObject()));
}

FWArtCreator* FWGetArtCreator()
{
    return FWSingleton<FWArtCreator>::Get();
}

void FWReleaseArtCreator()
{
    FWSingleton<FWArtCreator>::Release();
}
