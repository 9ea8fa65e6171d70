#include "TBFWEditorLib/commands/FWCommandList.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWExceptionArchive.h"
#include "TBFWEditorLib/base/FWLog.h"

#include <utility>

namespace {

/// Runs one step of a command. A step that meets a stored glyph it cannot read, as when an assembly's settings have
/// changed on disk since the glyph was stored, leaves the glyph as it was; the failure ends here and is logged, so
/// that it never reaches the user interface and the caller can keep the cursor on what is in effect.
bool Run(FWCommand& command, void (FWCommand::*step)(), const char* szWhat)
{
    try {
        (command.*step)();
        return true;
    } catch (const FWExceptionArchive& exception) {
        FWGetLog()->Log("FWCommandList::%s, a stored glyph could not be read (cause %d)", szWhat,
                        static_cast<int>(exception.m_cause));
        return false;
    }
}

} // namespace

FWCommandList::Position FWCommandList::AddCommand(std::unique_ptr<FWCommand> pCommand)
{
    FW_ASSERT(pCommand);
    while (!m_commands.IsEmpty() && m_commands.GetTailPosition() != m_cursor)
        m_commands.RemoveTail();
    // A command that could not be executed is not kept, and the cursor stays on the last change in effect.
    if (!Run(*pCommand, &FWCommand::Execute, "AddCommand"))
        return nullptr;
    if (m_commands.GetCount() >= kMaxCommands)
        m_commands.RemoveHead();
    m_cursor = m_commands.AddTail(std::move(pCommand));
    return m_cursor;
}

void FWCommandList::Undo()
{
    if (!m_cursor)
        return;
    FW_ASSERT(m_commands.GetHeadPosition() != nullptr);
    const Position undone = std::exchange(m_cursor, m_cursor->pPrev);
    // A change that could not be undone is still in effect.
    if (!Run(*undone->data, &FWCommand::Undo, "Undo"))
        m_cursor = undone;
}

void FWCommandList::Redo()
{
    const Position next = m_cursor ? m_cursor->pNext : m_commands.GetHeadPosition();
    if (!next)
        return;
    if (Run(*next->data, &FWCommand::Execute, "Redo"))
        m_cursor = next;
}

void FWCommandList::RemoveAll()
{
    m_cursor = nullptr;
    m_commands.RemoveAll();
}
