#pragma once

class FWFireworkGroup;

/// Plays, pauses and stops the group that the preview shows. The group is lent.
class FWFireworkPlayer {
public:
    enum class State : int { Playing, Paused, Stopped };

    explicit FWFireworkPlayer(FWFireworkGroup& group) : m_group(group) {}

    /// Plays a paused group on, and starts any other anew.
    bool Play();
    void Pause();
    void Stop();
    /// While the preview is shown without the board and its dialogs.
    void SetPreviewMode(bool bPreview) { m_bPreview = bPreview; }
    bool IsPreviewMode() const { return m_bPreview; }
    State GetState() const { return m_state; }
    /// What it plays, for the preview to build it from the composition.
    FWFireworkGroup& GetGroup() const { return m_group; }

private:
    State m_state = State::Stopped;
    bool m_bPreview = false;
    FWFireworkGroup& m_group;
};
