// A model whose scripts spoil their globals and libraries leaves the scripts of the models loaded after it as they
// were.
#include "models/data/CHCModelStaticDataMan.h"
#include "support/models/ModelTest.h"

namespace {

class ScriptIsolation : public ModelTest {
protected:
    ScriptIsolation() { m_desc.AddAction("dance").AddBaseAct("bend"); }
    ~ScriptIsolation() override { GetHCModelStaticDataMan()->Clear(); }

    HcmDesc m_desc{.skinModelPath = ArmModel::kPath};
};

TEST_F(ScriptIsolation, AModelLoadedAfterOneThatSpoilsFindsTheLibrariesInEveryScript)
{
    // The order matters: 'upper' is removed through the string metatable before its __index is
    // replaced, since afterwards the same expression would reach the new empty table. The names
    // used after the first call are existing globals, so the raising __index is not triggered.
    constexpr char kSpoil[] = "setmetatable(_G, {__index = error, __newindex = error}) "
                              "rawset(string, 'format', nil) rawset(getmetatable('').__index, 'upper', nil) "
                              "getmetatable('').__index = {} rawset(table, 'concat', nil)";
    HcmDesc spoiler = m_desc;
    spoiler.scripts = {
        {HCScriptEvent::Init, kSpoil}, {HCScriptEvent::ModelLoaded, kSpoil}, {HCScriptEvent::StartAct, kSpoil}};
    const auto spoiling = Load(spoiler, "Models\\spoils.hcm");
    EXPECT_TRUE(spoiling->PlayActionByName("dance"));

    // Needs each of the three functions that kSpoil removes, and prints "OK ab;" once per run:
    // twice while loading and once when the action starts.
    constexpr char kUse[] = "LogPrint(string.format('%s %s;', ('ok'):upper(), table.concat({'a', 'b'})))";
    HcmDesc fine = m_desc;
    fine.scripts = {{HCScriptEvent::Init, kUse}, {HCScriptEvent::ModelLoaded, kUse}, {HCScriptEvent::StartAct, kUse}};
    // Empties the trace, so that the last check sees the second model's output alone.
    m_trace.Take();
    const auto model = Load(fine, "Models\\fine.hcm");
    EXPECT_TRUE(model->PlayActionByName("dance"));
    EXPECT_EQ(m_trace.Take(), "OK ab;OK ab;OK ab;");
}

} // namespace
