// What the child records of a composite model make, and what one load may make of them.
#include "foundation/load/LoadAccount.h"
#include "support/models/ModelTest.h"

namespace {

constexpr char kChildPath[] = "Models\\child.hcm";
constexpr char kParentPath[] = "Models\\parent.hcm";

class ChildModel : public ModelTest {
protected:
    ChildModel() { Write(kChildPath, "parsed ", "made "); }

    /// A model of the arm whose scripts tell when its file is parsed and when a model of it is made.
    void Write(const char* path, const char* parsed, const char* made, std::vector<HCChildRecord> children = {})
    {
        HcmDesc desc{.skinModelPath = ArmModel::kPath, .children = std::move(children)};
        desc.scripts = {{HCScriptEvent::Init, VString("LogPrint('") + parsed + "')"},
                        {HCScriptEvent::ModelLoaded, VString("LogPrint('") + made + "')"}};
        m_folder.Write(path, EncodeHcm(desc));
    }

    /// A parent of no scripts with a record for each name, each naming `path`.
    std::unique_ptr<CHCModel> LoadParent(std::initializer_list<const char*> names, const char* path = kChildPath)
    {
        HcmDesc parent{.skinModelPath = ArmModel::kPath};
        for (const char* name : names)
            parent.children.push_back({name, path, "", ""});
        return Load(parent, kParentPath);
    }
};

TEST_F(ChildModel, ARepeatedNameIsRefusedBeforeItsFileIsLoaded)
{
    m_trace.Take();
    const auto parent = LoadParent({"a", "a", "a", "a", "b"});
    EXPECT_EQ(parent->GetChildModels().size(), 2u);
    EXPECT_NE(parent->GetChildModel("b"), nullptr);
    EXPECT_EQ(m_trace.Take(), "parsed made made ");
}

TEST_F(ChildModel, AFileThatDoesNotLoadAsAChildIsReadOnceForOneLoad)
{
    HcmDesc broken{.skinModelPath = "missing.smd"};
    broken.scripts = {{HCScriptEvent::Init, "LogPrint('broken ')"}};
    m_folder.Write("Models\\broken.hcm", EncodeHcm(broken));
    m_trace.Take();
    for (int load = 1; load <= 2; ++load) {
        const ScopedLoadAccount account("Maps\\stage.hcwld", {UINT64_MAX / 2, SIZE_MAX / 2, 1000});
        const auto parent = LoadParent({"a", "b", "c", "d", "e"}, "Models\\broken.hcm");
        EXPECT_TRUE(parent->GetChildModels().empty());
        EXPECT_EQ(m_trace.Take(), "broken ") << load;
    }

    // Closing a cycle below one record says nothing of the file, which loads from another.
    Write("Models\\x.hcm", "", "x ", {{"y", "Models\\y.hcm", "", ""}});
    Write("Models\\y.hcm", "", "y ", {{"x", "Models\\x.hcm", "", ""}});
    const ScopedLoadAccount account("Maps\\stage.hcwld", {UINT64_MAX / 2, SIZE_MAX / 2, 1000});
    HcmDesc parent{.skinModelPath = ArmModel::kPath,
                   .children = {{"x", "Models\\x.hcm", "", ""}, {"y", "Models\\y.hcm", "", ""}}};
    const auto model = Load(parent, kParentPath);
    ASSERT_NE(model->GetChildModel("y"), nullptr);
    EXPECT_NE(model->GetChildModel("y")->GetChildModel("x"), nullptr);
}

TEST_F(ChildModel, TheModelsOfOneLoadAreBoundedAndTheFileThatSpentThemNamedOnce)
{
    // The parent is one of the four models, and its children the other three.
    const ScopedLoadBudgetForTests budget({.processorNs = UINT64_MAX / 2, .bytes = SIZE_MAX / 2, .models = 4});
    m_trace.Take();
    {
        const ScopedLoadAccount account("Maps\\stage.hcwld", {});
        const auto parent = LoadParent({"a", "b", "c", "d", "e"});
        EXPECT_EQ(parent->GetChildModels().size(), 3u);
        EXPECT_EQ(m_trace.Take(), "parsed made made made ");
        EXPECT_FALSE(CHCModel().Load(kParentPath));
        EXPECT_FALSE(CHCModel().Load(kChildPath));
    }
    EXPECT_EQ(m_log.Count("Loading Maps\\stage.hcwld spent its models at Models\\child.hcm"), 1) << m_log.Text();
    EXPECT_EQ(m_log.Count("spent its"), 1) << m_log.Text();

    // The next load has an account of its own.
    const ScopedLoadAccount account("Maps\\stage.hcwld", {});
    EXPECT_EQ(LoadParent({"a", "b", "c"})->GetChildModels().size(), 3u);
    EXPECT_EQ(m_trace.Take(), "parsed made made made ");
}

} // namespace
