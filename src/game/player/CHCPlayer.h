#pragma once

#include "LuaWrapper/ScriptTimeAllowance.h"
#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <memory>

class CHCModel;
class CHCStage;
class CHLEventProcessor;
class CHLInputController;
class CHLPlayData;
class V3DViewport;

/// The dancer: her model, her state in a run, and the judge of her keys. The event processor outlives her.
class CHCPlayer {
public:
    CHCPlayer();
    virtual ~CHCPlayer();

    bool Init(int iId, const char* szModelPath, CHLEventProcessor& processor);
    void Release();

    /// The old model stays when the file cannot be loaded or has no root bone.
    bool LoadModel(const char* szPath);

    bool Tick(std::uint32_t dwDeltaTime);
    void UpdateLight(CHCStage& world);
    bool Render(V3DViewport* pViewport);

    // False without a model.
    bool SetPos(const V3DVECTOR3& vPos);
    bool SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp);
    bool AddGfx(const char* szPath, const char* szHook, float fScale, bool bFadeOut);
    bool RemoveGfx(const char* szPath, const char* szHook);
    bool IsPlayingAction() const;
    V3DVECTOR3 GetPos() const;

    /// How many dancers the options pane asks for: 1, 3 or 6. She has one model whatever the count, so only the
    /// first slot is ever visited.
    void SetModelCount(int iCount) { m_iModelCount = iCount; }
    int GetModelCount() const { return m_iModelCount; }

    int GetId() const { return m_iId; }
    CHCModel* GetModel() const { return m_pModel.get(); }
    CHLPlayData* GetPlayData() const { return m_pPlayData.get(); }
    CHLInputController* GetInputController() const { return m_pInput.get(); }

private:
    int m_iId = 0;
    int m_iModelCount = 1;
    std::unique_ptr<CHCModel> m_pModel;
    std::unique_ptr<CHLPlayData> m_pPlayData;
    std::unique_ptr<CHLInputController> m_pInput;
    /// What the scripts of her files share as she dances.
    ScriptTimeAllowance m_playTime;
};
