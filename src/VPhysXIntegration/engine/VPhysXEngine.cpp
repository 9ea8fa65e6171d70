/*
 * Sets up and tears down the SDK with its log, meshes, descriptors and scenes, all held by one
 * global object. VPhysXLog writes through that object, so lines sent while there is no log are
 * dropped.
 */
#include "VPhysXIntegration/engine/VPhysXEngine.h"

#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "foundation/log/VLogFile.h"
#include "platform/physics/NxPhysicsSDK.h"

// Outlives every static but the name pool, since any of them may hold a descriptor with a mesh.
[[gnu::init_priority(102)]] VPhysXEngine g_PhysXEngine;

void VPhysXLog(std::string_view line)
{
    if (VLogFile* pLog = g_PhysXEngine.GetLog())
        pLog->LogString(line);
}

VPhysXEngine::VPhysXEngine() = default;

VPhysXEngine::~VPhysXEngine()
{
    Release();
}

bool VPhysXEngine::Init(std::string_view logFile)
{
    if (m_pSDK)
        return false;

    if (!logFile.empty()) {
        m_pLog = std::make_unique<VLogFile>();
        m_pLog->Open(logFile, "Velmarin Physics Log");
        // The error stream gets the log before the SDK is created, so that reports made during
        // creation reach it.
        m_ErrorStream.SetLog(m_pLog.get());
    }
    m_pSDK = physics::NxCreatePhysicsSDK(m_Allocator, m_ErrorStream);
    m_MeshManager.Init(*m_pSDK, m_pSDK->getCooking());
    return true;
}

void VPhysXEngine::Release()
{
    // Scenes go first because the mesh manager releases only meshes whose reference count is zero.
    // The SDK goes last because the mesh manager releases through it; whatever it reports after
    // the log is detached is dropped.
    m_aScenes.clear();
    m_MeshManager.Release();
    m_ObjectDescManager.Release();

    if (m_pLog) {
        m_ErrorStream.SetLog(nullptr);
        m_pLog->Close();
        m_pLog.reset();
    }
    if (m_pSDK)
        physics::NxReleasePhysicsSDK(std::move(m_pSDK));
}

VPhysXScene* VPhysXEngine::CreateScene(const VPhysXSceneSettings& settings)
{
    auto pScene = std::make_unique<VPhysXScene>(*this);
    // A scene that fails to initialise never enters the list and is destroyed on return.
    return pScene->Init(settings) ? m_aScenes.emplace_back(std::move(pScene)).get() : nullptr;
}

void VPhysXEngine::SetHardware(bool bPresent, bool bUse)
{
    m_bHardwarePresent = bPresent;
    m_bUseHardware = bUse;
}

std::uint32_t VPhysXEngine::ApplyHardwareChoice(std::uint32_t flags, std::uint32_t hardwareFlag) const
{
    // With a hardware flag of 4, flags 5 become 1 when there is no hardware, and flags 1 become 5
    // when it is present and in use.
    if (!m_bHardwarePresent)
        return flags & ~hardwareFlag;
    return m_bUseHardware ? flags | hardwareFlag : flags;
}
