// A model whose scripts will not end, or hoard memory, costs its load nothing but the time of the bounds.
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "support/models/ModelTest.h"

namespace {

struct Hostile {
    const char* szName;
    const char* szScript;
    std::string logged;
};

const Hostile kHostileScripts[] = {
    {"loops", "while true do end",
     "it ran past " + std::to_string(kDataFileScriptBounds.iInstructions) + " instructions"},
    {"hoards", "local t = {} while true do t[#t + 1] = ('x'):rep(65536) .. #t end",
     "it asked for more than " + std::to_string(kDataFileScriptBounds.memoryBytes) + " bytes"},
};

constexpr HCScriptEvent kCalledEvents[] = {HCScriptEvent::Init, HCScriptEvent::ModelLoaded, HCScriptEvent::StartAct,
                                           HCScriptEvent::Release};

class HostileScript : public ModelTest {
protected:
    HostileScript() { m_desc.AddAction("dance").AddBaseAct("bend"); }

    HcmDesc m_desc{.skinModelPath = ArmModel::kPath};
};

TEST_F(HostileScript, IsStoppedWithALineNamingItsFileAndTheModelLoadsAndPlays)
{
    int number = 0;
    for (const Hostile& hostile : kHostileScripts) {
        for (const HCScriptEvent event : kCalledEvents) {
            const std::string path = "Models\\" + std::string(hostile.szName) + std::to_string(++number) + ".hcm";
            HcmDesc desc = m_desc;
            desc.scripts = {{event, hostile.szScript}, {HCScriptEvent::EndAct, "return 1"}};
            m_log.Clear();
            {
                const auto model = Load(desc, path.c_str());
                EXPECT_TRUE(model->PlayActionByName("dance")) << path;
                Pass(*model, 100);
                EXPECT_NE(model->GetSkinModel()->GetActionChannel(0)->GetHeadAction(), nullptr) << path;
                model->Release();
            }
            GetHCModelStaticDataMan()->Clear();
            EXPECT_EQ(m_log.Count("A script of " + path + " was stopped: " + hostile.logged), 1) << path << "\n"
                                                                                                 << m_log.Text();
        }
    }

    // The state that the stopped scripts ran in serves the next model.
    HcmDesc fine = m_desc;
    fine.scripts = {{HCScriptEvent::Init, "Fine = (Fine or 0) + 1"}};
    Load(fine, "Models\\fine.hcm");
    EXPECT_EQ(Evaluate(Sandbox(), "return Fine"), "1");
}

} // namespace
