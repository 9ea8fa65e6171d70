#pragma once

#include "formats/models/HcmWriter.h"
#include "gfx/core/GfxElementType.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/foundation/TestClock.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"
#include "support/sound/SoundRig.h"

/// An engine with all that composite models draw on: the skin managers and the effect resource manager.
/// Models must go before it does.
class ModelRig : public SkinRig {
public:
    explicit ModelRig(const TempProgramFolder& folder, const Options& options = {});
    ~ModelRig();

    /// Draws the skins and the three layers of effects that have been queued.
    void DrawAllQueued();

    /// A frame of this model.
    image::Picture Show(CHCModel& model);
};

/// An effect of one white element, "e", which lasts for ever unless it has a length. A 2D patch is 20 pixels square.
struct PlainEffect {
    GfxElementType type = GfxElementType::Decal3D;
    std::optional<std::uint32_t> lengthMs = {};
    std::vector<int> enabledParams = {};

    /// `name` lies in "Gfx". Needs the effect resource manager.
    void Write(const TempProgramFolder& folder, const std::string& name) const;
};

/// A `ModelRig` with the script states, a stopped clock and the files of `ArmModel`.
class ModelTest : public ScriptHostTest {
protected:
    static constexpr char kModelPath[] = "Models\\model.hcm";
    static constexpr int kStepMs = 20;

    ModelTest() { ArmModel().Write(m_folder); }

    // Both throw on failure.
    std::unique_ptr<CHCModel> Load(const HcmDesc& desc, const char* path = kModelPath);
    std::unique_ptr<CHCModel> Play(const HcmDesc& desc, const char* action);

    /// Lets time pass for the clock, the model and the effects, in steps of `kStepMs`.
    void Pass(CHCModel& model, int milliseconds);

    /// That of the first slot of channel 0.
    static CHCCombineActPlayer& Player(CHCModel& model);

    TestClock m_clock;
    NoSoundCard m_noSoundCard;
    ModelRig m_rig{m_folder};
};
