#pragma once

/// One change to a composition that can be undone. The command list executes it when it is added, and may later undo
/// it and execute it again, always in turn.
class FWCommand {
public:
    FWCommand() = default;
    FWCommand(const FWCommand&) = delete;
    FWCommand& operator=(const FWCommand&) = delete;
    virtual ~FWCommand() = default;

    virtual void Execute() = 0;
    virtual void Undo() = 0;
};
