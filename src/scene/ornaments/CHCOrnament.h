#pragma once

#include "scene/collision/CHCLitModelObject.h"
#include "scene/ornaments/CHCOrnamentSource.h"
#include "scene/world/CHCSceneObject.h"

#include <memory>

class CHCOrnamentMan;
class V3DViewport;

/// A static piece of stage scenery: a lit model placed by a record of the scene's block data. It registers its model
/// in its manager's collision and shadow grids.
class CHCOrnament : public CHCSceneObject {
public:
    explicit CHCOrnament(CHCOrnamentMan& manager) : CHCSceneObject(Type::Ornament), m_manager(manager) {}
    ~CHCOrnament() override { ReleaseModel(); }

    /// Reads the record at the source's position and places the ornament. From the scene version with records on it
    /// also loads the model; a model that fails leaves the ornament without one.
    bool ReadRecord(const CHCOrnamentSource& source);

    /// Loads the model from the path. Unless the grids are deferred, it shows at once and registers.
    bool Load(bool bDeferGrids) override;
    void Release() override { ReleaseModel(); }
    V3DVECTOR3 GetPos() const override { return m_vPos; }
    void ReleaseModel();

    bool Tick(std::uint32_t dwDeltaTime);
    bool Render(V3DViewport* pViewport);

    CHCLitModelObject* GetLitModel() const { return m_pLitModel.get(); }
    const VString& GetPath() const { return m_strPath; }
    const V3DVECTOR3& GetDir() const { return m_vDir; }
    const V3DVECTOR3& GetUp() const { return m_vUp; }
    bool IsReflected() const { return m_bReflect; }
    bool IsRefracted() const { return m_bRefract; }
    bool GetThirdFlag() const { return m_bThird; }
    bool IsInCollisionGrid() const { return m_bInCollisionGrid; }
    bool IsInShadowGrid() const { return m_bInShadowGrid; }
    /// The manager takes it out of its grids before it releases the model.
    void LeftGrids() { m_bInCollisionGrid = m_bInShadowGrid = false; }

private:
    void RegisterInGrids();
    void BindScreens();

    CHCOrnamentMan& m_manager;
    std::unique_ptr<CHCLitModelObject> m_pLitModel;
    bool m_bReflect = false;
    bool m_bRefract = false;
    bool m_bThird = false; ///< carried, not interpreted
    bool m_bInCollisionGrid = false;
    bool m_bInShadowGrid = false;
    VString m_strPath;
    V3DVECTOR3 m_vPos;
    V3DVECTOR3 m_vDir;
    V3DVECTOR3 m_vUp;
};
