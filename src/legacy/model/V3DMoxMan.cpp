/*
 * Reads a frame file the first time it is asked for, keeps that master in a map, and answers each
 * request with a duplicate. Init must come first, since masters and duplicates are made with the
 * device it stores. Callers own what they get, while the masters stay until Init or Release clears
 * the map.
 */
#include "legacy/model/V3DMoxMan.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "foundation/file/VFileImage.h"

bool V3DMoxMan::Init(V3DEngine* pEngine)
{
    m_pDevice = pEngine->GetV3DDevice();
    m_masters.clear();
    return true;
}

std::unique_ptr<V3DFrame> V3DMoxMan::LoadMoxFile(std::string_view file)
{
    const std::string key = os::ToLower(file);
    auto found = m_masters.find(key);
    if (found == m_masters.end()) {
        // A failed load leaves no entry, so the next request reads the file again.
        std::unique_ptr<V3DFrame> pMaster = LoadMaster(std::string(file));
        if (!pMaster)
            return nullptr;
        found = m_masters.emplace(key, std::move(pMaster)).first;
    }
    return DuplicateFrame(*found->second);
}

std::unique_ptr<V3DFrame> V3DMoxMan::LoadMaster(const std::string& file)
{
    VFileImage image;
    if (!image.Open("Models", file, VFOPEN_READ)) {
        V3DFail("V3DMoxMan::LoadMoxFile [%s] can not be found!", file.c_str());
        return nullptr;
    }

    auto pFrame = std::make_unique<V3DFrame>();
    if (!pFrame->Load(m_pDevice, &image)) {
        V3DFail("V3DMoxMan::LoadMoxFile() File [%s] parsed error!", file.c_str());
        return nullptr;
    }
    pFrame->SetName(file.c_str());
    // Oriented boxes are built only when the configuration asks for them. If either kind fails,
    // the whole frame is rejected.
    const bool bBoxes = pFrame->BuildAutoAABB() && (!g_pV3DConfig->m_bBuildFrameOBBs || pFrame->BuildAutoOBB());
    return bBoxes ? std::move(pFrame) : nullptr;
}

std::unique_ptr<V3DFrame> V3DMoxMan::DuplicateFrame(const V3DFrame& source)
{
    auto pFrame = std::make_unique<V3DFrame>();
    pFrame->Duplicate(m_pDevice, &source);
    return pFrame;
}
