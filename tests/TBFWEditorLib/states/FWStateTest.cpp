/*
 * Checks how the view turns button events and timers into clicks and holds, by giving it a state
 * that logs the calls it gets. Time passes only on the test's own clock, so a hold happens only
 * when a test waits for it.
 */
#include "Board.h"

#include "TBFWEditorLib/states/FWState.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using testing::ElementsAre;

/// Writes down what reaches it, with the points.
class LoggedState : public FWState {
public:
    LoggedState(FWView& view, std::vector<std::string>& log) : FWState(view), m_log(log) {}

    void OnTimer(unsigned id) override { Note("timer " + std::to_string(id)); }
    void OnLButtonUp(std::uint32_t, int x, int y) override { Note("up", x, y); }
    void OnLButtonDown(std::uint32_t, int x, int y) override { Note("down", x, y); }
    void OnRButtonUp(std::uint32_t, int x, int y) override { Note("right up", x, y); }
    void OnLButtonClick(std::uint32_t, int x, int y) override { Note("click", x, y); }
    void OnRButtonClick(std::uint32_t, int x, int y) override { Note("right click", x, y); }
    void OnLButtonHold(std::uint32_t, int x, int y) override { Note("hold", x, y); }

private:
    void Note(const std::string& what, int x, int y) { Note(what + " " + std::to_string(x) + "," + std::to_string(y)); }
    void Note(const std::string& what) { m_log.push_back(what); }

    std::vector<std::string>& m_log;
};

class TimedInput : public Board {
protected:
    // The state writes into m_log by reference. The log is destroyed before the base class's view,
    // so a logged state must not write from its destructor.
    TimedInput() { m_pView->SetState(std::make_unique<LoggedState>(*m_pView, m_log)); }

    std::vector<std::string> m_log;
};

TEST_F(TimedInput, AQuickReleaseIsAClickWhereverItHappens)
{
    Press(10, 10);
    Wait(100);
    // 100 ms is less than the hold time, so the distance moved does not matter; the click is
    // reported at the release point, before the up.
    Release(40, 12);
    EXPECT_THAT(m_log, ElementsAre("down 10,10", "click 40,12", "up 40,12"));
}

TEST_F(TimedInput, AHoldFiresAtThePressPointAndALaterReleaseIsAClickOnlyWhereThePressWas)
{
    Press(10, 10);
    Wait(200);
    // After a hold, one pixel of movement, from 10 to 11, is enough to make the release no click.
    Release(11, 10);
    Press(-5, 7);
    Wait(200);
    Release(-5, 7);
    EXPECT_THAT(m_log,
                ElementsAre("down 10,10", "hold 10,10", "up 11,10", "down -5,7", "hold -5,7", "click -5,7", "up -5,7"));
}

TEST_F(TimedInput, AReleaseWithoutAPressOfItsOwnIsNoClickAndOtherTimersGoOn)
{
    Release(0, 0);
    RightClick(3, 4);
    m_pView->OnTimer(7);
    EXPECT_THAT(m_log, ElementsAre("up 0,0", "right click 3,4", "right up 3,4", "timer 7"));
}

} // namespace
