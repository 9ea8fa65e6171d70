#pragma once

#include "skin/hangers/V3DHanger.h"

#include <memory>

/// Owns a child model, and holds it so that the child's connection hook lies on the owner's bone or hook.
class V3DSkinModelHanger : public V3DHanger {
public:
    explicit V3DSkinModelHanger(V3DSkinModel* pOwner);
    ~V3DSkinModelHanger() override;

    bool Load(VFile* pFile) override;
    bool Save(VFile* pFile) const override;
    bool LoadHangerObject() override;
    void ReleaseHangerObject() override;

    /// Animates and places the child. One that lacks its connection hook is left alone.
    bool Update(int iDeltaTime) override;

    /// The child takes on the owner's lighting and transparency. False for null.
    bool SetHangerObject(std::unique_ptr<V3DSkinModel> pChild);
    V3DSkinModel* GetHangerObject() const { return m_pChild.get(); }

    void SetModelFile(std::string_view file) { m_strModelFile = file; }
    const VString& GetModelFile() const { return m_strModelFile; }

    /// The connection hook; set it before the child.
    void SetCCName(std::string_view name) { m_strCCName = name; }
    const VString& GetCCName() const { return m_strCCName; }

private:
    VString m_strModelFile;
    VString m_strCCName;
    int m_iCCHook = -1;
    std::unique_ptr<V3DSkinModel> m_pChild;
};
