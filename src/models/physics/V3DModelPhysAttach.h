#pragma once

#include "models/physics/V3DSkinModelPhysSync.h"

#include <memory>

class VPhysXCompoundObject;

namespace physics {
class NxObject;
}

/// All that a skin model has in a physics scene: its rag doll, and what hangs on its skins, such as cloth.
/// Without a scene it only updates the model.
class V3DModelPhysAttach {
public:
    struct BindPoint {
        int iIndex = -1;
        bool bBone = true; ///< else a hook
    };

    /// What one skin has in the scene. It is all released with the attachment.
    struct SkinRecord {
        VPhysXCompoundObject* pObject = nullptr;
        std::vector<BindPoint> aBindPoints; ///< carry the object's first components
        bool bVisible = true;
        std::vector<physics::NxObject*> aHandles;
    };

    V3DModelPhysAttach();
    ~V3DModelPhysAttach() { Release(); }

    /// The scene may be null. False when it has a skin model already.
    bool Init(VPhysXScene* pScene, V3DSkinModel* pSkinModel);
    void Release();

    /// Needs a scene. It stays true when only the rag doll cannot be made.
    bool BindSyncData(V3DModelPhysSyncData* pData);

    /// Takes the place of the skin model's Update.
    bool Tick(int iDeltaTime);

    /// For what hangs on the skins.
    void SetCollisionChannel(int iChannel);
    int GetCollisionChannel() const { return m_iCollisionChannel; }
    /// Whether BindSyncData looks for a channel of the model's own.
    void UseCollisionChannel(bool bUse) { m_bUseCollisionChannel = bUse; }

    V3DSkinModelPhysSync* GetPhysSync() const { return m_pPhysSync.get(); }
    std::span<SkinRecord> GetSkinRecords() { return m_aSkinRecords; }

private:
    void TakeFreeChannel();
    void PoseSkinObject(const SkinRecord& record) const;

    VPhysXScene* m_pScene = nullptr;
    V3DSkinModel* m_pSkinModel = nullptr;
    std::unique_ptr<V3DSkinModelPhysSync> m_pPhysSync;
    std::vector<SkinRecord> m_aSkinRecords;
    bool m_bUseCollisionChannel = true;
    int m_iCollisionChannel;
};
