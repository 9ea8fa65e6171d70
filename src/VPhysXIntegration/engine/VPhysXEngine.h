#pragma once

#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"
#include "VPhysXIntegration/engine/VPhysXErrorStream.h"
#include "VPhysXIntegration/engine/VPhysXMeshManager.h"
#include "VPhysXIntegration/engine/VPhysXUserAllocator.h"
#include "VPhysXIntegration/scene/VPhysXSceneSettings.h"

class VPhysXScene;

/// The one root of the physics layer. The editor never calls `Init`: there it has no SDK, log or scene, and models
/// and effects run without physics. It takes no lock of its own.
class VPhysXEngine {
public:
    VPhysXEngine();
    ~VPhysXEngine();

    /// Creates the SDK, and the physics log when a file is named. False when it is set up already.
    bool Init(std::string_view logFile = {});
    /// Releases the scenes, the meshes, the descriptors, the log and the SDK. `Init` may follow.
    void Release();

    /// The engine owns the scene until its release. Null without an SDK, or when the SDK refuses.
    VPhysXScene* CreateScene(const VPhysXSceneSettings& settings = {});

    /// Both are null until `Init`.
    physics::NxPhysicsSDK* GetSDK() const { return m_pSDK.get(); }
    VLogFile* GetLog() const { return m_pLog.get(); }

    VPhysXErrorStream& GetErrorStream() { return m_ErrorStream; }
    VPhysXMeshManager& GetMeshManager() { return m_MeshManager; }
    VPhysXObjectDescManager& GetObjectDescManager() { return m_ObjectDescManager; }

    void SetHardware(bool bPresent, bool bUse);
    /// A cloth's or fluid's flags with its hardware flag settled: cleared without hardware, set when the engine is
    /// to use it, and else as the descriptor chose.
    std::uint32_t ApplyHardwareChoice(std::uint32_t flags, std::uint32_t hardwareFlag) const;

private:
    VPhysXErrorStream m_ErrorStream;
    VPhysXUserAllocator m_Allocator;
    std::unique_ptr<VLogFile> m_pLog;
    std::unique_ptr<physics::NxPhysicsSDK> m_pSDK;
    VPhysXMeshManager m_MeshManager;
    VPhysXObjectDescManager m_ObjectDescManager;
    std::vector<std::unique_ptr<VPhysXScene>> m_aScenes;
    bool m_bUseHardware = false;
    bool m_bHardwarePresent = false;
};

extern VPhysXEngine g_PhysXEngine;
