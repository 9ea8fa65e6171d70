#pragma once

#include <span>
#include <vector>

class V3DModelPhysSyncData;
class V3DSkinModel;
class VPhysXRBObject;
class VPhysXRBObjectDesc;
class VPhysXScene;

namespace physics {
class NxActor;
}

/// A skin model's rag doll in a physics scene, and the means by which its bodies and the bones stay in step.
/// The model, the data and the scene outlive it.
class V3DSkinModelPhysSync {
public:
    enum class Mode {
        RagDoll,   ///< the bodies are left to the simulation, and the bones stop following the animation
        Animation, ///< the bones drive kinematic bodies
        Mixed,     ///< each claimed bone says which; an actor's last one decides for the actor
    };

    V3DSkinModelPhysSync() = default;
    V3DSkinModelPhysSync(const V3DSkinModelPhysSync&) = delete;
    V3DSkinModelPhysSync& operator=(const V3DSkinModelPhysSync&) = delete;
    ~V3DSkinModelPhysSync() { Release(); }

    /// The data must be bound.
    bool Init(V3DSkinModel* pSkinModel, const V3DModelPhysSyncData* pData, VPhysXScene* pScene);
    void Release();

    /// Takes the place of the skin model's Update.
    bool Tick(int iDeltaTime);

    /// Brings the kinematic actors to their bones: at once with `bTeleport`, else by a move that pushes what it meets.
    void PoseActors(bool bTeleport);

    bool SetMode(Mode mode);
    Mode GetMode() const { return m_eMode; }
    bool IsActive() const { return m_bActive; }

    VPhysXRBObject* GetPhysObject() const { return m_pObject; }
    /// In the order of the data's.
    std::span<physics::NxActor* const> GetActors() const { return m_aActors; }

private:
    bool IsRunning() const;
    bool CreatePhysObject();
    bool PlaceActorDescs(VPhysXRBObjectDesc& desc) const;
    bool PlaceJointDescs(VPhysXRBObjectDesc& desc) const;
    bool CollectActors();
    void DriveAll(bool bByAnimation);
    void DriveAsRecorded();
    void SetKinematic(physics::NxActor& actor, bool bKinematic);

    VPhysXScene* m_pScene = nullptr;
    V3DSkinModel* m_pSkinModel = nullptr;
    const V3DModelPhysSyncData* m_pData = nullptr;
    VPhysXRBObject* m_pObject = nullptr; ///< the scene owns it
    std::vector<physics::NxActor*> m_aActors;
    Mode m_eMode = Mode::Animation;
    bool m_bActive = false;
};
