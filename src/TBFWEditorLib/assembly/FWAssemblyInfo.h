#pragma once

#include "TBFWEditorLib/base/FWNamedItem.h"

#include <memory>
#include <optional>

class FWAssemblyProfile;
class FWFormulaList;
class V3DDevice;
class V3DGFXEx;

/// The kinds of assembly, as the first column of the assembly list names them. Each kind has its own range of
/// identifiers.
enum class FWAssemblyKind : int { Simple = 0, Component = 1, Text = 2, Lanch = 3 };

/// One assembly of the list: a ready-made effect and its settings file, which it reads again for every request.
/// It keeps only the quota figures that the first profile of the assembly worked out.
class FWAssemblyInfo : public FWNamedItem {
public:
    static constexpr int kNotCounted = -1;

    explicit FWAssemblyInfo(V3DDevice* pDevice) : m_pDevice(pDevice) {}

    /// The effect, new from its file; null when it does not load.
    std::unique_ptr<V3DGFXEx> CreateAssembly() const;
    /// The outer properties of the settings file with their defaults, and this assembly's identifier; null when the
    /// file does not load.
    std::unique_ptr<FWAssemblyProfile> CreateProfile() const;
    /// The formulas of the settings file; null when they do not load.
    std::unique_ptr<FWFormulaList> CreateFormulaList() const;

    FWAssemblyKind GetKind() const { return m_kind; }
    void SetKind(FWAssemblyKind kind) { m_kind = kind; }
    /// The base name of the assembly's two files.
    const VString& GetFileName() const { return m_strFileName; }
    void SetFileName(const VString& fileName) { m_strFileName = fileName; }

    int GetParticleCount() const { return m_iParticleCount; }
    void SetParticleCount(int count) { m_iParticleCount = count; }
    int GetSoundCount() const { return m_iSoundCount; }
    void SetSoundCount(int count) { m_iSoundCount = count; }

private:
    /// The format takes the data root and the base name. Nothing when the list gave no base name.
    [[gnu::format(printf, 2, 0)]] std::optional<VString> GetFilePath(const char* szFormat) const;
    /// The file of the outer properties and the formulas.
    std::optional<VString> GetSettingsPath() const;

    FWAssemblyKind m_kind = FWAssemblyKind::Simple;
    int m_iParticleCount = kNotCounted;
    int m_iSoundCount = kNotCounted;
    V3DDevice* m_pDevice;
    VString m_strFileName;
};
