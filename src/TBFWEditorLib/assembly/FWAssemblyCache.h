#pragma once

#include "TBFWEditorLib/assembly/FWAssemblyInfo.h"
#include "foundation/text/VString.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class V3DDevice;

/// The assemblies of the list "gfx\烟花\效果.txt", each with its identifier: its kind times 1000 plus its place among
/// the assemblies of that kind. Archives hold only the identifier. Despite the name nothing but the list is kept:
/// every effect and settings file is read again when it is asked for.
class FWAssemblyCache {
public:
    static constexpr int kIDsPerKind = 1000;

    /// Reads the list the first time; true when every row of three cells named a kind.
    bool Init(V3DDevice* pDevice);

    static int GetBaseID(FWAssemblyKind kind);
    /// The kind that the list's first column names, compared exactly.
    static std::optional<FWAssemblyKind> FindKind(std::string_view name);

    /// The first assembly with the identifier, or null.
    FWAssemblyInfo* FindInfo(int id) const;
    const std::vector<std::unique_ptr<FWAssemblyInfo>>& GetInfos() const { return m_aInfos; }

private:
    int NextID(FWAssemblyKind kind) const;

    std::vector<std::unique_ptr<FWAssemblyInfo>> m_aInfos;
    bool m_bInitialized = false;
};

/// Where the fireworks folder "gfx\烟花" lies: the file layer's base directory, so that both packages and loose
/// files are found.
VString FWGetDataRoot();

FWAssemblyCache* FWGetAssemblyCache();
void FWReleaseAssemblyCache();
