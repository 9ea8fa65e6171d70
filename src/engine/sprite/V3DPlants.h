#pragma once

#include "engine/texture/V3DTexturePtr.h"

#include <memory>
#include <vector>

class V3DDevice;
class V3DFrame;
class V3DStream;

/// Holds what the kinds of plant are made of, until the engine shuts down.
class V3DPlants {
public:
    static constexpr std::size_t kMaxSlots = 1024;

    /// Its deleter gives the frame back to the frame-file manager.
    using FramePtr = std::shared_ptr<V3DFrame>;

    V3DPlants();
    ~V3DPlants();

    bool Init(V3DDevice* pDevice);
    bool Release();

    // Both are false when their slots are full.
    bool AddPlant(FramePtr pFrame, V3DTexturePtr pTexture);
    bool AddFrame(FramePtr pFrame);
    void SetStream(std::unique_ptr<V3DStream> pStream);

    V3DDevice* GetDevice() const { return m_pDevice; }

private:
    struct Plant {
        FramePtr pFrame;
        V3DTexturePtr pTexture;
    };

    V3DDevice* m_pDevice = nullptr;
    std::vector<Plant> m_aPlants;
    std::vector<FramePtr> m_aFrames;
    std::unique_ptr<V3DStream> m_pStream;
};
