/*
 * Sets up a small set of assemblies, one of each kind, for tests that launch fireworks. The
 * constructor writes the list, the effects and the settings first, then has the cache read the
 * list, and starts the modifier creator last. The Write methods replace single files of that set
 * afterwards under the same base names.
 */
#include "support/TBFWEditorLib/FireworkTest.h"

#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "gfx/elements/V3DGFXSound.h"
#include "gfx/particles/V3DGFXEmitter.h"

namespace {

// A settings file with both counts at zero, for assemblies without properties of their own.
constexpr char kNoProperties[] = "OutterPropertyCount = 0\nInnerPropertyCount = 0\n";

/// An effect of one element of the type with its defaults, which starts late and never ends.
std::unique_ptr<V3DGFXEx> MakeLateEffect(GfxElementType type, std::string_view name)
{
    auto pEffect = std::make_unique<V3DGFXEx>();
    std::unique_ptr<V3DGFXElement> pElement = CreateGfxElement(nullptr, pEffect.get(), type);
    // The name goes in without conversion to GBK, so keep it ASCII, which has the same bytes in
    // both encodings.
    pElement->SetProperty(kGfxPropName, VString(name));
    pElement->SetProperty(V3DGFXEmitter::kEmissionRate, 20.0f);
    pElement->SetProperty(V3DGFXEmitter::kTTL, 1000);
    pElement->GetKeyPointSet().AddKeyPoint({{}, V3DGFXKeyPoint::kEndless});
    pElement->GetKeyPointSet().SetStartTime(FireworkTest::kElementStartMs);
    pEffect->AddElement(std::move(pElement));
    return pEffect;
}

} // namespace

FireworkTest::FireworkTest()
{
    // Each row gives the kind, the shown name and the base name of the files, so "b" here has to
    // match the WriteEffect and WriteSettings calls below.
    WriteList(
        {{"Simple", "B", "b"}, {"Component", "Star", "star"}, {"Text", "Words", "words"}, {"Lanch", "Rise", "rise"}});
    WriteEffect("b", *MakeLateEffect(GfxElementType::PointParticles, "spark"));
    WriteSettings("b", kNoProperties);

    const std::unique_ptr<V3DGFXEx> pStar = MakeLateEffect(GfxElementType::PointParticles, "star");
    // A second element beside the particles, so the component's effect mixes sound and picture.
    auto pSound = std::make_unique<V3DGFXSound>(pStar.get());
    pSound->SetProperty(kGfxPropName, "bang");
    pSound->GetKeyPointSet().AddKeyPoint({{}, V3DGFXKeyPoint::kEndless});
    pStar->AddElement(std::move(pSound));
    WriteEffect("star", *pStar);
    WriteSettings("star", kNoProperties);

    WriteTextEffect(GfxElementType::MultiPlaneParticles);
    WriteSettings("words", kNoProperties);

    WriteEffect("rise", *MakeLateEffect(GfxElementType::PointParticles, "tail"));
    WriteLaunch(LaunchSettings("1.5", "20"));
    // A failure prints the library's log, which can tell which file was refused.
    EXPECT_TRUE(InitCache()) << m_log.Text();
    FWGetModifierCreator()->Init();
}

FireworkTest::~FireworkTest()
{
    // Runs before the members and the base class go, so the modifiers are released ahead of the
    // assembly cache and the log.
    FWReleaseModifierCreator();
}

void FireworkTest::WriteLaunch(std::string_view settings) const
{
    WriteSettings("rise", settings);
}

void FireworkTest::WriteTextEffect(GfxElementType type) const
{
    // The element is called "Text" whatever its type, so a changed type leaves the name the same.
    WriteEffect("words", *MakeLateEffect(type, "Text"));
}

std::string LaunchSettings(std::string_view riseTime, std::string_view riseDistance)
{
    // The count of 2 has to match the property lines that follow. Arguments "1.5" and "20" give
    // the lines `上升时间 FLOAT 1.5 0 10` and `上升距离 FLOAT 20 0 100`.
    return "OutterPropertyCount = 2\n上升时间 FLOAT " + std::string(riseTime) + " 0 10\n上升距离 FLOAT "
           + std::string(riseDistance) + " 0 100\nInnerPropertyCount = 0\n";
}
