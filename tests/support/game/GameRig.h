#pragma once

#include "game/CHCGame.h"
#include "game/CHCGameHost.h"
#include "game/keybar/CHCSeqKeyRender.h"
#include "support/foundation/TestClock.h"
#include "support/skin/SkinRig.h"
#include "support/sound/SoundRig.h"

/// Stands in for the editor: drives the game and its key bar off screen, at 1024 x 768, on a stopped clock and a silent
/// sound device. The program folder must hold the game's files before Start.
class GameRig final : public CHCGameHost {
public:
    static constexpr int kFrameMs = 10;

    explicit GameRig(const TempProgramFolder& folder);
    ~GameRig();

    /// The scripts, the game and the key bar.
    bool Start();

    void Tick(int milliseconds = kFrameMs);
    /// In frames of kFrameMs.
    void Pass(int milliseconds);
    /// Until the play clock has reached the cell, or the run has stopped.
    void PlayTo(int cell);
    void Press(std::initializer_list<int> keys);
    image::Picture Draw();

    CHLEventProcessor& Processor() const { return *game.GetEventProcessor(); }
    CHLInputController& Input() const;

    V3DEngine* GetV3DEngine() const override { return &m_pEngine->engine; }
    V3DViewport* GetV3DViewport() const override { return &m_pEngine->viewport; }
    V3DLight* GetDirLight() const override { return m_pEngine->light.get(); }
    std::optional<CHCScreenSize> GetViewSize() const override { return kSize; }
    const CHCSeqKeyRender* GetKeyBar() const override { return &keyBar; }
    CHLSongInfo::ProgressCallback GetSongProgressCallback() const override { return nullptr; }

    TestClock clock;
    CHCGame game{*this};
    CHCSeqKeyRender keyBar;

private:
    static constexpr CHCScreenSize kSize{1024, 768};

    NoSoundCard m_noSoundCard;
    std::unique_ptr<SkinRig> m_pEngine;
};
