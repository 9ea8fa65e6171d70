#pragma once

class CHLBackMusic;

/// Whoever owns a chart also owns the music player, and lends it to the song through this.
class CHLMusicOwner {
public:
    /// Null while there is none.
    virtual CHLBackMusic* GetBackMusic() const = 0;

    // The song has the player made anew around each load, so that the player does not hold on to the old file.
    virtual void ReleaseBackMusic() = 0;
    virtual bool InitBackMusic() = 0;

protected:
    ~CHLMusicOwner() = default;
};
