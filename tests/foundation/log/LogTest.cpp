/*
 * Compares log files and captured output byte for byte: header, time stamp, level marks, line ends
 * and closing entry. The fixture stops the clock and gives the test its own folder, so the
 * expected text is fixed. Entries go straight to a VLogFile, or through VLogOutput, which writes
 * to the client log while that is open and to stderr or a capture otherwise. The client log is
 * opened and closed by free functions and outlives a test's objects, so a test that opens it
 * closes it too.
 */
#include "foundation/log/ClientLog.h"
#include "foundation/log/VAssert.h"
#include "foundation/log/VLogOutput.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/foundation/TestClock.h"

#include <gmock/gmock.h>
#include <thread>

namespace {

class Log : public testing::Test {
protected:
    Log()
    {
        // Day and month differ to show which comes first, and 7 ms has to be padded to .007.
        m_clock.SetLocalTime(
            {.year = 2009, .month = 2, .day = 1, .hour = 9, .minute = 5, .second = 3, .millisecond = 7});
    }

    static std::string Header(const std::string& title)
    {
        return title + "\r\nCreated(or opened) on 01/02/2009 09:05:03\r\n\r\n";
    }

    TempProgramFolder m_folder;
    TestClock m_clock;
};

TEST_F(Log, TheClientLogTakesOutputLiterallyUntilItCloses)
{
    OpenClientLog("Taktorin.log");
    // The %d sits in an argument and has to stay as it is; a second round of formatting would look
    // for a number that was not passed.
    VLogOutput(1, "%s", "100%d");
    const std::string whileOpen = Header("Harrow client log file") + "[09:05:03.007] <!> 100%d\r\n\r\n";
    EXPECT_EQ(m_folder.ReadText("Logs\\Taktorin.log"), whileOpen);

    CloseClientLog();
    testing::internal::CaptureStderr();
    VLogOutput(0, Gbk("第%d"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<-> 第2\n");
    EXPECT_EQ(m_folder.ReadText("Logs\\Taktorin.log"), whileOpen + "[09:05:03.007] Log file closed successfully!\r\n");
}

TEST_F(Log, AppendsOrRewrites)
{
    VLogFile log;
    log.Open("a.log", "One");
    // Opening again leaves no closing entry from the log before. With true the file keeps its
    // content and gets another header, otherwise it starts anew.
    log.Open("a.log", "Two", true);
    EXPECT_EQ(m_folder.ReadText("Logs\\a.log"), Header("One") + Header("Two"));
    log.Open("a.log", "Three");
    EXPECT_EQ(m_folder.ReadText("Logs\\a.log"), Header("Three"));
}

TEST_F(Log, GoesOnWithoutAFile)
{
    // A file with the folder's name keeps the folder from being made, yet the calls report
    // success.
    m_folder.Write("Logs", "a file is in the way");
    VLogFile log;
    EXPECT_TRUE(log.Open("a.log", "Title"));
    EXPECT_TRUE(log.Log("lost"));
    EXPECT_TRUE(log.Close());
}

TEST_F(Log, CutsLongEntriesBetweenCharacters)
{
    LogCapture capture;
    VLogFile log;
    log.Open("a.log", "Title");
    log.Log("%s", std::string(3000, 'x').c_str());
    EXPECT_EQ(capture.Text(), std::string(2047, 'x') + "\n");

    capture.Clear();
    // The last character takes two bytes in GBK, which makes 1019 with the letters. It is dropped
    // whole, since half of it would garble the text.
    VLogOutput(7, Gbk("%s歌"), std::string(1017, 'x').c_str());
    EXPECT_EQ(capture.Text(), "<!> " + std::string(1017, 'x') + "\n");
}

TEST_F(Log, ErrorCodesBecomeTexts)
{
    LogCapture capture;
    LogErrorCode(VErrorCode::NotEnoughMemory, "A::%s", 12);
    LogErrorCode(static_cast<VErrorCode>(-1), "B", 3);
    LogErrorCode(static_cast<VErrorCode>(6), "C", 4);
    EXPECT_EQ(
        capture.Text(),
        "<!> A::%s: Not enough memory. (line: 12)\n<!> B: Unknown error. (line: 3)\n<!> C: Unknown error. (line: 4)\n");
}

TEST_F(Log, ThreadsWriteWholeEntriesWhileTheLogReopens)
{
    LogCapture capture;
    VLogFile log;
    log.Open("a.log", "Title");
    // Each entry differs from the one before, which would otherwise be counted instead of written again.
    const auto write = [&](int thread) {
        for (int i = 0; i < 100; ++i) {
            log.Log("to the file %d %d", thread, i);
            VLogOutput(0, "to the handler");
        }
    };
    {
        // The threads join where this block ends, so the counts below see all 2 * 100 entries. The
        // handler's equal texts are not folded into a count, as no client log is open.
        const std::jthread threads[] = {std::jthread(write, 1), std::jthread(write, 2)};
        for (int i = 0; i < 20; ++i)
            log.Open("a.log", "Title", true);
    }
    EXPECT_EQ(capture.Count("to the file "), 200);
    EXPECT_EQ(capture.Count("<-> to the handler\n"), 200);
}

TEST_F(Log, AnEntryThatComesAgainAndAgainIsWrittenOnceWithHowOftenItCame)
{
    constexpr char kFlood[] = "dropped an event of unknown type -1";
    const std::string counted = "[09:05:03.007] dropped an event of unknown type -1\r\n"
                                "[09:05:04.500] The entry above came 1000000 times in all.\r\n";

    // Both ways in: a module's own log, and the client log that takes every module's messages.
    VLogFile log;
    log.Open("a.log", "Title");
    OpenClientLog("Taktorin.log");
    for (int i = 0; i < 1'000'000; ++i) {
        // The clock moves on for the last round, so the stamps tell the first entry, 03.007, from
        // the line with the count, 04.500.
        if (i == 999'999)
            m_clock.SetLocalTime(
                {.year = 2009, .month = 2, .day = 1, .hour = 9, .minute = 5, .second = 4, .millisecond = 500});
        log.LogString(kFlood);
        VLogOutput(kLogError, "%s", kFlood);
    }
    log.Log("next");
    EXPECT_EQ(m_folder.ReadText("Logs\\a.log"), Header("Title") + counted + "[09:05:04.500] next\r\n");

    // The count comes out when the log closes too, before its closing entry.
    CloseClientLog();
    EXPECT_EQ(m_folder.ReadText("Logs\\Taktorin.log"),
              Header("Harrow client log file") + "[09:05:03.007] <!> dropped an event of unknown type -1\r\n\r\n"
                  + "[09:05:04.500] The entry above came 1000000 times in all.\r\n"
                  + "[09:05:04.500] Log file closed successfully!\r\n");
    log.Close();
}

TEST_F(Log, KeepsEveryEntryOfDifferentOnesInterleaved)
{
    VLogFile log;
    log.Open("a.log", "Title");
    // Only equal neighbours are folded. The fifth entry repeats the fourth, so the count says 2,
    // the first b included; the last a is written anew although it came before.
    for (const char* entry : {"a", "b", "a", "b", "b", "a"})
        log.LogString(entry);
    log.Close();
    const std::string stamp = "[09:05:03.007] ";
    EXPECT_EQ(m_folder.ReadText("Logs\\a.log"), Header("Title") + stamp + "a\r\n" + stamp + "b\r\n" + stamp + "a\r\n"
                                                    + stamp + "b\r\n" + stamp
                                                    + "The entry above came 2 times in all.\r\n" + stamp + "a\r\n"
                                                    + stamp + "Log file closed successfully!\r\n");
}

TEST_F(Log, SaysOnceThatItIsFullAndTakesNoMoreUntilItOpensAgain)
{
    constexpr std::size_t kBound = 8 << 20;
    constexpr char kFull[] = "[09:05:03.007] The log has reached 8 MB, the most that it takes in a run: later entries "
                             "are left out.\r\n";

    VLogFile log;
    log.Open("a.log", "Title");
    const std::string filler(2000, 'x');
    // An entry takes 15 bytes of stamp, 4 digits, 2000 letters and 2 for the line end, 2021
    // together. The header takes 52, so (8388608 - 52) / 2021 gives 4150 entries, numbered 0 to
    // 4149. The number in front keeps neighbours different, or they would be folded into a count.
    const std::size_t entriesThatFit = (kBound - Header("Title").size()) / (15 + 4 + filler.size() + 2);
    for (std::size_t i = 0; i < entriesThatFit + 100; ++i)
        log.Log("%04zu%s", i, filler.c_str());
    log.Close();

    const std::string text = m_folder.ReadText("Logs\\a.log");
    const std::string lastThatFits = os::Format("%04zu", entriesThatFit - 1) + filler + "\r\n";
    // The notice and the closing entry are still written once the log is full, so the file may
    // pass the bound by those lines.
    const std::string end = lastThatFits + kFull + "[09:05:03.007] Log file closed successfully!\r\n";
    EXPECT_TRUE(text.ends_with(end)) << text.substr(text.size() - std::min(text.size(), end.size()));
    EXPECT_LE(text.size(), kBound + end.size());

    // Another opening is another run.
    log.Open("a.log", "Title", true);
    log.Log("after");
    log.Close();
    EXPECT_THAT(m_folder.ReadText("Logs\\a.log"), testing::HasSubstr(Header("Title") + "[09:05:03.007] after\r\n"));
}

TEST_F(Log, AFailedAssertionNamesItsConditionAndFileInBothPlaces)
{
    OpenClientLog("Taktorin.log");
    const int count = -1;
    // The death test runs the assertion in a child process, so what it logged is read back from
    // the file. This process goes on with its own log open and has to close it.
    EXPECT_DEATH(V_ASSERT(count >= 0), "count >= 0.*LogTest.cpp");
    EXPECT_THAT(m_folder.ReadText("Logs\\Taktorin.log"), testing::HasSubstr("count >= 0"));
    CloseClientLog();
}

} // namespace
