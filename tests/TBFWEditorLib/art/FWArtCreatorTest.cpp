/*
 * Checks the shared creator that lists the art styles and makes them by number. FWGetArtCreator
 * keeps returning one instance until FWReleaseArtCreator drops it, and Init must run before the
 * list has entries.
 */
#include "TBFWEditorLib/art/FWArtCreator.h"
#include "TBFWEditorLib/art/FWArtStepScale.h"
#include "platform/os/Gbk.h"

#include <gmock/gmock.h>

namespace {

class ArtCreator : public testing::Test {
protected:
    // Releasing after each test keeps one test's filled list from reaching the next.
    ~ArtCreator() override { FWReleaseArtCreator(); }
};

TEST_F(ArtCreator, ListsTheSixStylesOnceInNumberOrder)
{
    FWArtCreator* const pCreator = FWGetArtCreator();
    ASSERT_NE(pCreator, nullptr);
    EXPECT_EQ(FWGetArtCreator(), pCreator);
    EXPECT_TRUE(pCreator->Init());
    // A second Init succeeds but adds nothing: the list still has 6 entries.
    EXPECT_TRUE(pCreator->Init());

    const char* const names[]{"原始样式", "倾斜", "弧形", "双弧形", "波浪形", "渐变放缩"};
    const char* const classes[]{"FWArtNoChange", "FWArtTilt", "FWArtWave"};
    ASSERT_EQ(pCreator->GetEntries().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const FWModifierEntry& entry = *pCreator->GetEntries()[i];
        EXPECT_EQ(entry.GetID(), i);
        // The entries hold GBK bytes while these literals are UTF-8, so the names are converted
        // before comparing.
        EXPECT_EQ(std::string_view(entry.GetName()), os::Utf8ToGbk(names[i]));
        const auto pArt = pCreator->CreateArt(i);
        ASSERT_NE(pArt, nullptr);
        EXPECT_EQ(pArt->GetRuntimeClass(), &entry.GetClass());
    }
    EXPECT_STREQ(pCreator->CreateArt(0)->GetRuntimeClass()->m_lpszClassName, classes[0]);
    EXPECT_STREQ(pCreator->CreateArt(1)->GetRuntimeClass()->m_lpszClassName, classes[1]);
    EXPECT_STREQ(pCreator->CreateArt(4)->GetRuntimeClass()->m_lpszClassName, classes[2]);
}

TEST_F(ArtCreator, MakesAStyleWithItsDefaultsOrNothing)
{
    FWGetArtCreator()->Init();
    // Numbers run from 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(FWGetArtCreator()->CreateArt(6), nullptr);
    EXPECT_EQ(FWGetArtCreator()->CreateArt(-1), nullptr);
    const auto pArt = FWGetArtCreator()->CreateArt(5);
    // The class is asserted first because the static_casts below rely on it.
    ASSERT_EQ(pArt->GetRuntimeClass(), &FWArtStepScale::kRuntimeClass);
    EXPECT_EQ(static_cast<const FWArtStepScale&>(*pArt).GetLeftScale(), 0.5f);
    EXPECT_EQ(static_cast<const FWArtStepScale&>(*pArt).GetRightScale(), 1.5f);

    // After a release the next creator starts empty.
    FWReleaseArtCreator();
    EXPECT_TRUE(FWGetArtCreator()->GetEntries().empty());
}

} // namespace
