#pragma once

#include "gfx/core/V3DGFXElement.h"

class VPhysXObject;
class VPhysXScene;

/// An element with an object in the physics scene of its effect. That scene must outlive it.
class V3DGFXPhysElement : public V3DGFXElement {
public:
    ~V3DGFXPhysElement() override;

    /// The name of its description, which it looks up in the effect's physics data.
    void Fields(Record& record) override;
    void Release() override;

    bool IsPhysElement() const override { return true; }
    VPhysXObjectDesc* GetPhysObjectDesc() const override { return GetObjectDesc(); }

    /// The default one unless it was given another.
    VPhysXObjectDesc* GetObjectDesc() const;
    /// Keeps a clone.
    void SetObjectDesc(const VPhysXObjectDesc& desc);

    /// Replaces the object that it has. False, and the old one stays, when there is no scene or that refuses.
    bool CreatePhysObject();
    VPhysXObject* GetPhysObject() const { return m_pObject; }

protected:
    V3DGFXPhysElement(V3DGFXEx* pOwner, GfxElementType type);

    /// For `Clone`: also its description, and an object of its own.
    void CopyFrom(const V3DGFXPhysElement& source);
    void ReleasePhysObject();

private:
    virtual std::unique_ptr<VPhysXObjectDesc> CreateDefaultDesc() const = 0;

    mutable std::unique_ptr<VPhysXObjectDesc> m_pDesc;
    VPhysXScene* m_pScene = nullptr; ///< which owns the object
    VPhysXObject* m_pObject = nullptr;
};

/// Null for another type, and while there is no physics SDK, as in the editor.
std::unique_ptr<V3DGFXElement> CreateGfxPhysElement(V3DGFXEx* pOwner, GfxElementType type);
