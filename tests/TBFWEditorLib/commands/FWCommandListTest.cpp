/*
 * Drives a command list with commands that write into one shared log, "+" for Execute, "-" for
 * Undo and "~" for destruction, so a test sees both the order of the calls and the moment a
 * command is dropped. The fixture owns the log and the list; the list owns the commands, which
 * hold references to the log. A second kind of command throws when a flag is set, to show where
 * the cursor stays after a failed step.
 */
#include "TBFWEditorLib/commands/FWCommandList.h"

#include "TBFWEditorLib/base/FWExceptionArchive.h"
#include "TBFWEditorLib/base/FWLog.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

/// Writes what happens to it into a shared log.
class LoggedCommand : public FWCommand {
public:
    LoggedCommand(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    ~LoggedCommand() override { m_log.push_back("~" + m_name); }

    void Execute() override { m_log.push_back("+" + m_name); }
    void Undo() override { m_log.push_back("-" + m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

/// Meets a glyph it cannot read, as a snapshot does, while it is told to.
class FailingCommand : public LoggedCommand {
public:
    FailingCommand(std::string name, std::vector<std::string>& log, const bool& bFail)
        : LoggedCommand(std::move(name), log), m_bFail(bFail)
    {
    }

    void Execute() override
    {
        // Throws before the log is written, so a failed step leaves no entry.
        ThrowWhenTold();
        LoggedCommand::Execute();
    }
    void Undo() override
    {
        ThrowWhenTold();
        LoggedCommand::Undo();
    }

private:
    void ThrowWhenTold() const
    {
        if (m_bFail)
            throw FWExceptionArchive{0, FWArchiveCause::ReadFailed};
    }

    // Held by reference, so a test can still switch the failure on and off after the list has
    // taken the command.
    const bool& m_bFail;
};

class CommandList : public testing::Test {
protected:
    void Add(const std::string& name) { m_list.AddCommand(std::make_unique<LoggedCommand>(name, m_log)); }

    // Empties the log as it reads it, so the next expectation sees only what happened since.
    std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }

    ~CommandList() override { FWReleaseLog(); }

    // Must be declared before the list: members are destroyed in reverse order, and the commands
    // still write "~" entries while the list goes.
    std::vector<std::string> m_log;
    FWCommandList m_list;
};

TEST_F(CommandList, ExecutesWhatItIsGivenAndUndoesAndRedoesInTurn)
{
    Add("A");
    Add("B");
    m_list.Undo();
    m_list.Undo();
    // Both commands are already undone, so this call adds no entry; the third Redo below does the
    // same at the other end.
    m_list.Undo();
    m_list.Redo();
    m_list.Redo();
    m_list.Redo();
    EXPECT_THAT(TakeLog(), ElementsAre("+A", "+B", "-B", "-A", "+A", "+B"));
}

TEST_F(CommandList, DropsWhatWasUndoneWhenANewCommandComes)
{
    Add("A");
    Add("B");
    Add("C");
    m_list.Undo();
    m_list.Undo();
    TakeLog();
    Add("D");
    // The undone commands go from the newest back, and before the new one executes.
    EXPECT_THAT(TakeLog(), ElementsAre("~C", "~B", "+D"));
    EXPECT_EQ(m_list.GetCount(), 2);
    m_list.Undo();
    m_list.Undo();
    EXPECT_THAT(TakeLog(), ElementsAre("-D", "-A"));

    Add("E");
    EXPECT_THAT(TakeLog(), ElementsAre("~D", "~A", "+E"));
    EXPECT_EQ(m_list.GetCount(), 1);
}

TEST_F(CommandList, KeepsTheNewestHundredOfAHundredAndOne)
{
    // Runs 101 times, from "0" to "100", one more than the list keeps.
    for (int i = 0; i <= FWCommandList::kMaxCommands; ++i)
        Add(std::to_string(i));
    const std::vector<std::string> log = TakeLog();
    // The newcomer executes first and only then does the oldest command go.
    EXPECT_EQ(log[log.size() - 2], "+100");
    EXPECT_EQ(log.back(), "~0");
    EXPECT_EQ(m_list.GetCount(), FWCommandList::kMaxCommands);

    for (int i = 0; i <= FWCommandList::kMaxCommands; ++i)
        m_list.Undo();
    const std::vector<std::string> undone = TakeLog();
    ASSERT_EQ(undone.size(), 100u);
    EXPECT_EQ(undone.front(), "-100");
    EXPECT_EQ(undone.back(), "-1");
    // A null cursor means that no command is in effect; Redo from there starts with the oldest one
    // kept, "1".
    EXPECT_EQ(m_list.GetCursor(), nullptr);

    m_list.Redo();
    EXPECT_THAT(TakeLog(), ElementsAre("+1"));
}

TEST_F(CommandList, RedoesNothingAtItsEndOrWhenEmpty)
{
    m_list.Redo();
    m_list.Undo();
    Add("A");
    m_list.Redo();
    EXPECT_THAT(TakeLog(), ElementsAre("+A"));
}

TEST_F(CommandList, AStepThatCannotBeMadeLeavesTheCursorOnWhatIsInEffect)
{
    bool bFail = false;
    Add("A");
    const FWCommandList::Position a = m_list.GetCursor();
    const FWCommandList::Position b = m_list.AddCommand(std::make_unique<FailingCommand>("B", m_log, bFail));
    TakeLog();

    bFail = true;
    EXPECT_NO_THROW(m_list.Undo());
    EXPECT_EQ(m_list.GetCursor(), b);
    bFail = false;
    m_list.Undo();
    EXPECT_EQ(m_list.GetCursor(), a);
    bFail = true;
    EXPECT_NO_THROW(m_list.Redo());
    EXPECT_EQ(m_list.GetCursor(), a);

    // What could not be made is not kept; the undone branch has gone all the same.
    EXPECT_EQ(m_list.AddCommand(std::make_unique<FailingCommand>("C", m_log, bFail)), nullptr);
    EXPECT_EQ(m_list.GetCursor(), a);
    EXPECT_EQ(m_list.GetCount(), 1);
    // B is undone once, then dropped when C is offered. C threw before logging, so only its
    // destruction shows.
    EXPECT_THAT(TakeLog(), ElementsAre("-B", "~B", "~C"));
}

} // namespace
