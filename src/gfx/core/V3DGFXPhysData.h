#pragma once

#include "foundation/text/VString.h"

#include <memory>
#include <span>
#include <vector>

class V3DGFXElement;
class V3DGFXEx;
class VPhysXObjectDesc;
class VPhysXScene;

/// The physics objects that an effect's companion file describes, and the elements that use them.
class V3DGFXPhysData {
public:
    explicit V3DGFXPhysData(V3DGFXEx* pOwner);
    virtual ~V3DGFXPhysData();

    /// Adds the descriptors of the file; none when it is missing or damaged.
    bool Load(const char* szPath);
    void Release();

    /// By its exact name; null when there is none.
    VPhysXObjectDesc* FindObjectDesc(std::string_view name) const;

    // Both pass over elements without physics. Adding gives the element's object a name of its own.
    void AddElement(V3DGFXElement* pElement);
    void RemoveElement(V3DGFXElement* pElement);
    std::span<V3DGFXElement* const> GetElements() const { return m_aElements; }

    V3DGFXEx* GetOwner() const { return m_pOwner; }
    void SetScene(VPhysXScene* pScene) { m_pScene = pScene; }
    VPhysXScene* GetScene() const { return m_pScene; }

private:
    V3DGFXEx* m_pOwner;
    VPhysXScene* m_pScene = nullptr;
    std::vector<V3DGFXElement*> m_aElements;
    std::vector<std::unique_ptr<VPhysXObjectDesc>> m_aDescs;
    int m_iNextObjectNumber = 0;
};

/// The companion file of an effect file.
VString GetGfxPhysDataPath(std::string_view effectPath);
