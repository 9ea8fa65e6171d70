/*
 * Fills a program folder with assembly lists, effects and settings, and ties the library's log and
 * assembly cache to the life of a test. The Write methods build their paths with AssemblyPath and
 * their text with SettingsBytes, so callers pass UTF-8 throughout. Files have to be written before
 * InitCache, which reads the list.
 */
#include "support/TBFWEditorLib/AssemblyTest.h"

#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "formats/gfx/EffectWriter.h"
#include "gfx/particles/V3DGFXEmitter.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "platform/os/Gbk.h"

#include <string>

namespace {

} // namespace

AssemblyTest::AssemblyTest()
{
    FWGetLog()->Open("FWEditor.log", "FWEditor Log", false);
    // Drops what opening the log has left, so a test reads only its own messages.
    m_log.Clear();
}

AssemblyTest::~AssemblyTest()
{
    FWReleaseAssemblyCache();
    FWReleaseLog();
}

// A row {"Simple", "B", "b"} becomes the three fields parted by tabs and ended with LF;
// SettingsBytes makes that CR LF later.
std::string AssemblyTest::ListText(std::initializer_list<ListRow> rows)
{
    std::string text;
    for (const ListRow& row : rows)
        text += std::string(row[0]) + "\t" + std::string(row[1]) + "\t" + std::string(row[2]) + "\n";
    return text;
}

void AssemblyTest::WriteListText(std::string_view text) const
{
    m_folder.Write(AssemblyPath("效果.txt"), SettingsBytes(text));
}

void AssemblyTest::WriteEffect(std::string_view file, const V3DGFXEx& effect) const
{
    m_folder.Write(AssemblyPath(std::string(file) + ".gfx"), EncodeEffect(effect));
}

void AssemblyTest::WriteSettings(std::string_view file, std::string_view text) const
{
    m_folder.Write(AssemblyPath(std::string(file) + ".ini"), SettingsBytes(text));
}

bool AssemblyTest::InitCache() const
{
    return FWGetAssemblyCache()->Init(nullptr);
}

std::string SettingsBytes(std::string_view text)
{
    return os::Utf8ToGbk(os::WithCrLf(text));
}

std::string AssemblyPath(std::string_view file)
{
    // The whole path is converted here, so a name already in GBK would be converted twice.
    return os::Utf8ToGbk("gfx\\烟花\\" + std::string(file));
}

std::unique_ptr<V3DGFXEx> MakeSparkEffect(std::string_view name, float rate, int lifeMs, int quota)
{
    auto pEffect = std::make_unique<V3DGFXEx>();
    std::unique_ptr<V3DGFXElement> pElement = CreateGfxElement(nullptr, pEffect.get(), GfxElementType::PointParticles);
    pElement->SetProperty(kGfxPropName, VString(os::Utf8ToGbk(name)));
    pElement->SetProperty(V3DGFXEmitter::kEmissionRate, rate);
    pElement->SetProperty(V3DGFXEmitter::kTTL, lifeMs);
    pElement->SetProperty(V3DGFXParticleSystem::kQuota, quota);
    pElement->GetKeyPointSet().AddKeyPoint({{}, V3DGFXKeyPoint::kEndless});
    // The move empties pElement, so every property and key point has to be set before it.
    pEffect->AddElement(std::move(pElement));
    return pEffect;
}
