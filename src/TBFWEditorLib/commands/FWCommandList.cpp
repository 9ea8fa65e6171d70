#include "TBFWEditorLib/commands/FWCommandList.h"

#include "TBFWEditorLib/base/FWAssert.h"

FWCommandList::Position FWCommandList::AddCommand(std::unique_ptr<FWCommand> pCommand)
{
    FW_ASSERT(pCommand);
    while (!m_commands.IsEmpty() && m_commands.GetTailPosition() != m_cursor)
        m_commands.RemoveTail();
    pCommand->Execute();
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
    FWCommand& command = *m_cursor->data;
    m_cursor = m_cursor->pPrev;
    command.Undo();
}

void FWCommandList::Redo()
{
    const Position next = m_cursor ? m_cursor->pNext : m_commands.GetHeadPosition();
    if (!next)
        return;
    next->data->Execute();
    m_cursor = next;
}

void FWCommandList::RemoveAll()
{
    m_cursor = nullptr;
    m_commands.RemoveAll();
}
