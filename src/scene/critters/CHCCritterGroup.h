#pragma once

#include "foundation/text/VString.h"
#include "scene/world/CHCSceneObject.h"

#include <cstdint>
#include <memory>

class CHCRouteWalker;
class CHCScene;
class CHLCritterFlock;
class CHLFlockBehaviour;
class VFile;
class V3DViewport;

/// A group of small creatures of one kind, all showing one model, kept about a centre by one behaviour. The centre
/// may travel along a route of the scene.
class CHCCritterGroup : public CHCSceneObject {
public:
    /// Records from this scene version on name a route and carry a spare value.
    static constexpr std::uint32_t kFirstSceneVersionWithRoute = 5;
    static constexpr int kNoRoute = 0;
    static constexpr int kMaxCritters = 1000;

    CHCCritterGroup() : CHCSceneObject(Type::CritterGroup) {}
    ~CHCCritterGroup() override;

    using CHCSceneObject::Load;
    /// Reads the record at the file's position, in the form of the scene's version, and makes the creatures. The
    /// centre is taken as it stands, whatever the origin. Creatures whose model does not load are left out.
    bool Load(CHCScene* pScene, VFile* pFile, float fOriginX, float fOriginZ);
    /// True.
    bool Tick(int iDeltaTime);
    /// True.
    bool Render(V3DViewport* pViewport);

    int GetCritterKind() const { return m_iCritterKind; }
    int GetBehaviourKind() const { return m_iBehaviour; }
    float GetRadius() const { return m_fRadius; }
    float GetReserved() const { return m_fReserved; }
    int GetCount() const { return m_iCount; }
    int GetRouteID() const { return m_iRouteID; }
    const V3DVECTOR3& GetCenter() const { return m_vCenter; }
    const VString& GetModelName() const { return m_strModel; }
    /// Null until loaded.
    CHLCritterFlock* GetFlock() const { return m_pFlock.get(); }
    CHLFlockBehaviour* GetBehaviour() const { return m_pBehaviour.get(); }
    /// Null until the group has found its route.
    const CHCRouteWalker* GetWalker() const { return m_pWalker.get(); }

private:
    bool ReadRecord(VFile& file, std::uint32_t sceneVersion);
    bool MakeCritters();
    void FollowRoute(int iDeltaTime);

    CHCScene* m_pScene = nullptr;
    int m_iCritterKind = 0;
    int m_iBehaviour = 0;
    float m_fRadius = 0;
    float m_fReserved = 0.01f; ///< carried, not used
    int m_iCount = 0;
    int m_iRouteID = kNoRoute;
    V3DVECTOR3 m_vCenter;
    VString m_strModel;
    std::unique_ptr<CHLFlockBehaviour> m_pBehaviour;
    std::unique_ptr<CHLCritterFlock> m_pFlock; ///< after the behaviour, which it points to
    std::unique_ptr<CHCRouteWalker> m_pWalker;
};
