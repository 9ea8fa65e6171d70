#include "TBFWEditorLib/assembly/FWAssemblyCache.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "foundation/file/VFileModule.h"
#include "foundation/file/VTextTabFile.h"

#include <algorithm>
#include <array>

namespace {

struct KindName {
    std::string_view name;
    FWAssemblyKind kind;
};

constexpr std::array kKindNames = {
    KindName{"Simple", FWAssemblyKind::Simple},
    KindName{"Component", FWAssemblyKind::Component},
    KindName{"Text", FWAssemblyKind::Text},
    KindName{"Lanch", FWAssemblyKind::Lanch},
};

/// A row names the kind, the name that the editor shows and the base name of the files.
constexpr std::size_t kCellsPerRow = 3;

bool IsValidType(int kind)
{
    return kind >= 0 && kind < static_cast<int>(kKindNames.size());
}

} // namespace

bool FWAssemblyCache::Init(V3DDevice* pDevice)
{
    if (m_bInitialized)
        return true;
    FWLogFile* const pLog = FWGetLog();
    if (pLog)
        pLog->Log("FWAssemblyCache::Init(), AssemblyCache will be inited with cache diabled");

    VTextTabFile list;
    if (!list.Open(VString::Formatted(Gbk("%s\\gfx\\烟花\\效果.txt"), FWGetDataRoot().c_str()).View()))
        return false;

    bool bAllLoaded = true;
    for (const VTextTabFile::Row& row : list.GetRows()) {
        if (row.size() != kCellsPerRow)
            continue;
        const std::optional<FWAssemblyKind> kind = FindKind(row[0]);
        if (!kind) {
            if (pLog)
                pLog->Log("FWAssemblyCache::Init(), Load assembly info [%s] failed", "[UnknownName]");
            bAllLoaded = false;
            continue;
        }
        auto pInfo = std::make_unique<FWAssemblyInfo>(pDevice);
        pInfo->SetKind(*kind);
        pInfo->SetName(row[1]);
        // The rows end with CR LF, and the reader leaves the CR in the last cell. A row that ends in LF alone, or the
        // last row, which the table keeps though no line end follows it, has no CR, and keeps its whole name.
        VString fileName = row[2];
        if (fileName.View().ends_with('\r'))
            fileName.CutRight(1);
        pInfo->SetFileName(fileName);
        pInfo->SetID(NextID(*kind));
        m_aInfos.push_back(std::move(pInfo));
    }

    m_bInitialized = true;
    if (!bAllLoaded && pLog)
        pLog->Log("Not All assembly load successfully!");
    return bAllLoaded;
}

int FWAssemblyCache::GetBaseID(FWAssemblyKind kind)
{
    const int nType = static_cast<int>(kind);
    FW_ASSERT(IsValidType(nType));
    return nType * kIDsPerKind;
}

std::optional<FWAssemblyKind> FWAssemblyCache::FindKind(std::string_view name)
{
    const auto found = std::ranges::find(kKindNames, name, &KindName::name);
    return found != kKindNames.end() ? std::optional(found->kind) : std::nullopt;
}

FWAssemblyInfo* FWAssemblyCache::FindInfo(int id) const
{
    const auto found = std::ranges::find(m_aInfos, id, &FWAssemblyInfo::GetID);
    return found != m_aInfos.end() ? found->get() : nullptr;
}

int FWAssemblyCache::NextID(FWAssemblyKind kind) const
{
    int last = GetBaseID(kind) - 1;
    for (const auto& pInfo : m_aInfos) {
        if (pInfo->GetKind() == kind)
            last = std::max(last, pInfo->GetID());
    }
    return last + 1;
}

VString FWGetDataRoot()
{
    return VFGetBaseDir();
}

FWAssemblyCache* FWGetAssemblyCache()
{
    return FWSingleton<FWAssemblyCache>::Get();
}

void FWReleaseAssemblyCache()
{
    FWSingleton<FWAssemblyCache>::Release();
}
