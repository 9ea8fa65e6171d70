/*
 * Exercises the objects of which the editor has one each: the modifier creator, the log and the
 * font list, along with the FWSingleton template. Get makes the object at the first request and
 * gives the same one until Release, after which the next request makes a fresh one. The tests
 * release what they used, because this state would otherwise carry over to later tests in the same
 * process.
 */
#include "TBFWEditorLib/art/FWModifierParabola.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "TBFWEditorLib/base/FWFontList.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "platform/font/SystemFonts.h"
#include "platform/os/Gbk.h"
#include "support/foundation/TempProgramFolder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

TEST(FWModifierCreator, MakesTheTwoModifiersWithTheirDefaults)
{
    FWModifierCreator& creator = *FWGetModifierCreator();
    EXPECT_TRUE(creator.Init());
    // A second Init succeeds but adds nothing, so the list still has two entries.
    EXPECT_TRUE(creator.Init());
    ASSERT_EQ(creator.GetEntries().size(), 2u);
    EXPECT_EQ(creator.GetEntries()[0]->GetID(), 0);
    EXPECT_EQ(creator.GetEntries()[0]->GetName(), Gbk("抛物下落"));
    EXPECT_EQ(creator.GetEntries()[1]->GetID(), 1);
    EXPECT_EQ(creator.GetEntries()[1]->GetName(), Gbk("环形炸开"));

    const std::unique_ptr<FWModifier> pRing = creator.CreateModifier(1);
    ASSERT_TRUE(pRing);
    EXPECT_EQ(pRing->GetRuntimeClass(), &FWModifierRing::kRuntimeClass);
    // The cast relies on the runtime class compared just above.
    EXPECT_EQ(static_cast<const FWModifierRing&>(*pRing).GetSpeed(), 20.0f);
    const std::unique_ptr<FWModifier> pParabola = creator.CreateModifier(0);
    ASSERT_TRUE(pParabola);
    EXPECT_EQ(pParabola->GetRuntimeClass(), &FWModifierParabola::kRuntimeClass);
    // IDs run from 0 to 1. One outside that range gives null and no exception.
    EXPECT_EQ(creator.CreateModifier(2), nullptr);
    EXPECT_EQ(creator.CreateModifier(-1), nullptr);

    // After a release the next one starts empty.
    FWReleaseModifierCreator();
    EXPECT_TRUE(FWGetModifierCreator()->GetEntries().empty());
    // The check above made a new creator, which has to be released as well.
    FWReleaseModifierCreator();
}

TEST(FWLog, WritesFWEditorLogAndClosesItWhenReleased)
{
    // The folder has to exist before the log is opened, since the log file is written to Logs
    // below it.
    const TempProgramFolder folder;
    FWLogFile* const pLog = FWGetLog();
    EXPECT_EQ(FWGetLog(), pLog);
    ASSERT_TRUE(pLog->Open("FWEditor.log", "FWEditor Log", false));
    pLog->Log("a %d", 1);
    // Releasing closes the file, which adds the last line, so the text can be read only
    // afterwards. The second release finds no log and does nothing.
    FWReleaseLog();
    FWReleaseLog();

    const std::string text = folder.ReadText("Logs\\FWEditor.log");
    EXPECT_TRUE(text.starts_with("FWEditor Log\r\n")) << text;
    EXPECT_THAT(text, testing::HasSubstr("] a 1\r\n"));
    EXPECT_TRUE(text.ends_with("] Log file closed successfully!\r\n")) << text;
}

TEST(FWFontList, ListsEachInstalledOutlineFontOnceAndOnlyOnce)
{
    FWFontList& fonts = *FWGetFontList();
    EXPECT_TRUE(fonts.Init());
    std::vector<VWString> expected;
    for (const std::string& name : font::ListTrueTypeFonts())
        expected.push_back(os::Utf8ToUtf16(name));
    const std::vector<VWString> listed(fonts.GetNames().begin(), fonts.GetNames().end());
    // Compares the order as well as the names, so the list has to keep the order in which the
    // system fonts are reported.
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(listed.empty());

    EXPECT_TRUE(fonts.Init());
    EXPECT_EQ(fonts.GetNames().GetCount(), static_cast<int>(expected.size()));
    FWReleaseFontList();
}

// Counts its constructions. The counter is atomic because any of the asking threads may be the one
// that makes the object.
struct Counted {
    Counted() { ++s_made; }
    static inline std::atomic<int> s_made = 0;
};

TEST(FWSingleton, ThreadsThatAskAtOnceGetOneObject)
{
    std::atomic<bool> go = false;
    std::vector<Counted*> seen(4);
    std::vector<std::thread> threads;
    for (Counted*& pSeen : seen) {
        threads.emplace_back([&] {
            // The threads wait here until all of them exist, so that their requests come as close
            // together as possible. Without the gate the first could be done before the last one
            // starts.
            while (!go)
                std::this_thread::yield();
            // Each thread writes to its own element, and the vector isn't resized meanwhile, so no
            // lock is needed. The elements are read only after the joins.
            pSeen = FWSingleton<Counted>::Get();
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::set<Counted*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(Counted::s_made, 1);
    FWSingleton<Counted>::Release();
    EXPECT_FALSE(FWSingleton<Counted>::Exists());
}

} // namespace
