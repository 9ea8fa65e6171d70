/*
 * Stores plant frames with their textures, further frames and one stream, and lets go of them all
 * in Release.
 */
#include "engine/sprite/V3DPlants.h"

#include "engine/stream/V3DStream.h"

// The unique_ptr member needs the complete V3DStream, which the header only declares.
V3DPlants::V3DPlants() = default;
V3DPlants::~V3DPlants() = default;

bool V3DPlants::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    return true;
}

bool V3DPlants::Release()
{
    m_aPlants.clear();
    m_aFrames.clear();
    m_pStream.reset();
    return true;
}

bool V3DPlants::AddPlant(FramePtr pFrame, V3DTexturePtr pTexture)
{
    // Plants and frames are counted apart, each up to 1024.
    if (m_aPlants.size() == kMaxSlots)
        return false;
    m_aPlants.push_back({std::move(pFrame), std::move(pTexture)});
    return true;
}

bool V3DPlants::AddFrame(FramePtr pFrame)
{
    if (m_aFrames.size() == kMaxSlots)
        return false;
    m_aFrames.push_back(std::move(pFrame));
    return true;
}

void V3DPlants::SetStream(std::unique_ptr<V3DStream> pStream)
{
    m_pStream = std::move(pStream);
}
