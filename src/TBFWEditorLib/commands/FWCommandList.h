#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"
#include "foundation/containers/VList2.h"

#include <memory>

/// The commands of one composition in the order they were made, with a cursor on the last one in effect. Owns them,
/// and keeps the newest 100.
class FWCommandList {
public:
    using Position = VList2<std::unique_ptr<FWCommand>>::Position;

    static constexpr int kMaxCommands = 100;

    FWCommandList() = default;
    FWCommandList(const FWCommandList&) = delete;
    FWCommandList& operator=(const FWCommandList&) = delete;

    /// Drops the commands that were undone, executes the new one and keeps it as the last in effect. Null, with the
    /// command dropped, when it could not be executed.
    Position AddCommand(std::unique_ptr<FWCommand> pCommand);
    /// Nothing when no command is in effect. A command that could not be undone stays in effect.
    void Undo();
    /// Nothing when the last command is in effect. A command that could not be executed again stays undone.
    void Redo();

    /// Deletes every command; none is in effect.
    void RemoveAll();

    int GetCount() const { return m_commands.GetCount(); }
    /// Null when no command is in effect.
    Position GetCursor() const { return m_cursor; }

private:
    VList2<std::unique_ptr<FWCommand>> m_commands;
    Position m_cursor = nullptr;
};
