#include "foundation/log/ClientLog.h"
#include "foundation/log/VAssert.h"
#include "foundation/log/VLogOutput.h"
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
    log.Open("a.log", "Two", true);
    EXPECT_EQ(m_folder.ReadText("Logs\\a.log"), Header("One") + Header("Two"));
    log.Open("a.log", "Three");
    EXPECT_EQ(m_folder.ReadText("Logs\\a.log"), Header("Three"));
}

TEST_F(Log, GoesOnWithoutAFile)
{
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
    const auto write = [&] {
        for (int i = 0; i < 100; ++i) {
            log.Log("to the file");
            VLogOutput(0, "to the handler");
        }
    };
    {
        const std::jthread threads[] = {std::jthread(write), std::jthread(write)};
        for (int i = 0; i < 20; ++i)
            log.Open("a.log", "Title", true);
    }
    EXPECT_EQ(capture.Count("to the file\n"), 200);
    EXPECT_EQ(capture.Count("<-> to the handler\n"), 200);
}

TEST_F(Log, AFailedAssertionNamesItsConditionAndFileInBothPlaces)
{
    OpenClientLog("Taktorin.log");
    const int count = -1;
    EXPECT_DEATH(V_ASSERT(count >= 0), "count >= 0.*LogTest.cpp");
    EXPECT_THAT(m_folder.ReadText("Logs\\Taktorin.log"), testing::HasSubstr("count >= 0"));
    CloseClientLog();
}

} // namespace
