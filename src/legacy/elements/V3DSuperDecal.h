#pragma once

#include "legacy/elements/V3DDecal.h"

class VFile;

struct V3DSuperDecalKey {
    /// What moves between keys.
    struct Values {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        float fRotation = 0.0f;
        V3DCOLORVALUE color{0.0f, 0.0f, 0.0f, 0.0f}; ///< from 0 to 255
        V3DVECTOR3 vOffset = {};

        /// Adds a multiple of others.
        Values Plus(const Values& other, float fFactor) const;
    };

    Values values;
    int iTick = 0;
};

/// The decal of a legacy effect: its size, turn, colour and place pass through keys, and its texture through a grid.
class V3DSuperDecal : public V3DDecal {
public:
    static constexpr std::size_t kMaxKeys = 16;

    V3DSuperDecal() : V3DDecal(V3DClassID::SuperDecal) { m_blend = {}; }

    /// A binary file leaves it without keys.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    /// False, and the grid stays, when any is below 1.
    bool SetTexGrid(int iRows, int iColumns, int iInterval);

    void SetParentTM(const V3DMATRIX4& mat) { m_matParent = mat; }
    void SetScale(float fScale) { m_fScale = fScale; }

    bool Start();
    void Stop() { m_bStopped = true; }
    bool TickAnimation();
    bool Render(V3DViewport* pViewport, bool bCheckVisible = true) override;
    bool IsFinished() const { return m_bStopped; }

private:
    void ReadKeys(Record& record);
    void ReachTarget();
    void AimFrom(std::size_t nKey);
    void ShowCurrent();

    std::vector<V3DSuperDecalKey> m_aKeys;
    std::int64_t m_iPasses = 1; ///< 0 is endless
    V3DMATRIX4 m_matParent = g_matIdentity;
    float m_fScale = 1.0f;

    V3DSuperDecalKey::Values m_current;
    V3DSuperDecalKey::Values m_step;
    std::size_t m_nTarget = 0;
    int m_iPassTick = 0;
    int m_iTotalTick = 0;
    int m_iPassesDone = 0;
    bool m_bStopped = true;
};
