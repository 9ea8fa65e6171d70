#pragma once

#include "chart/song/CHLSongInfo.h"

#include <algorithm>
#include <optional>

class CHCSeqKeyRender;
class V3DEngine;
class V3DLight;
class V3DViewport;

/// The pixels of the preview.
struct CHCScreenSize {
    static constexpr float kDesignWidth = 1024;
    static constexpr float kDesignHeight = 768;

    int width = 0;
    int height = 0;

    /// The factor on everything that was drawn for a screen of the design size.
    float GetInterfaceScale() const
    {
        return std::min(static_cast<float>(width) / kDesignWidth, static_cast<float>(height) / kDesignHeight);
    }
};

/// All that the game knows of the program around it. The engine's objects outlive the game's Release.
class CHCGameHost {
public:
    virtual V3DEngine* GetV3DEngine() const = 0;
    /// The main viewport, bound to the main camera.
    virtual V3DViewport* GetV3DViewport() const = 0;
    virtual V3DLight* GetDirLight() const = 0;

    // Nothing while there is no view, or no bar.
    virtual std::optional<CHCScreenSize> GetViewSize() const = 0;
    virtual const CHCSeqKeyRender* GetKeyBar() const = 0;

    /// May be empty.
    virtual CHLSongInfo::ProgressCallback GetSongProgressCallback() const = 0;

protected:
    ~CHCGameHost() = default;
};
