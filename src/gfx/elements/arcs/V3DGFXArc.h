#pragma once

#include "gfx/controllers/V3DGFXCtrlNoiseBase.h"
#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/arcs/GfxArcFilter.h"
#include "gfx/elements/strips/GfxStripElement.h"

class V3DGFXCtrlCurveMove;

/// A value along a bolt.
struct GfxArcProfile {
    float fStart = 0.0f;
    float fMiddle = 0.0f;
    float fEnd = 0.0f;

    static GfxArcProfile Straight(float start, float end) { return {start, (start + end) / 2, end}; }
    float At(float t) const;
};

struct GfxArcShape {
    V3DVECTOR3 vStartPos; ///< in the key point's space, or in the world when one of the two is fed
    V3DVECTOR3 vEndPos;
    int iSegs = 0;
    int iLightNum = 0;     ///< the number of bolts
    float fWaveLen = 0.0f; ///< the length of one wave of the noise
    int iInterval = 100;   ///< milliseconds between shapes
    GfxArcProfile width;   ///< half of it
    GfxArcProfile alpha{1.0f, 1.0f, 1.0f};
    float fAmplitude = 0.0f;
    float fDeviation = 0.0f; ///< the largest random tilt of the bolt; in no file
    bool bPos1Enable = false;
    bool bPos2Enable = false;
    bool bUseNormal = false; ///< on a curve it faces along the normal instead of toward the camera
    V3DVECTOR3 vNormal;
    GfxArcFilterKind filter = GfxArcFilterKind::Noise;
};

/// Jagged bolts that run back and forth between two points and take a new shape at intervals. When the first key
/// point moves along a curve, there is one bolt, which follows that curve.
class V3DGFXArc : public GfxElementOf<V3DGFXArc, GfxStripElement> {
public:
    enum Param : int { kParamStartPos = 200, kParamEndPos };

    enum PropertyId : int {
        kStartPos = 100,
        kEndPos,
        kSegs,
        kLightNum,
        kWaveLen,
        kInterval,
        kWidthStart,
        kWidthEnd,
        kWidthMiddle,
        kAlphaStart,
        kAlphaEnd,
        kAlphaMiddle,
        kAmplitude,
        kUseNormal,
        kNormal,
        kFilter,
    };

    explicit V3DGFXArc(V3DGFXEx* pOwner, GfxElementType type = GfxElementType::Arc) : GfxElementOf(pOwner, type) {}

    void Fields(Record& record) override;
    /// Its own, an element's, and those of its noise.
    void Properties(GfxPropertyAccess& access) override;

    bool Start() override;
    void Release() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    int GetVertexCount() const override { return 2 * GetBoltVertexCount(); }
    /// The points of the strip.
    virtual int GetBoltVertexCount() const { return GetFullPointCount(); }

    bool IsParamEnable(int id) const override;
    void EnableParam(int id, bool bEnable) override;
    void SetParam(int id, const GFX_PROPERTY& value) override;
    GfxValueType GetParamType(int id) const override;

    /// New counts hold from the effect's next start.
    GfxArcShape& GetShape() { return m_shape; }
    const GfxArcShape& GetShape() const { return m_shape; }
    V3DGFXCtrlNoiseBase::Settings& GetNoiseSettings() { return m_noise.GetSettings(); }

protected:
    /// One point of the strip, in the world.
    struct Rung {
        V3DVECTOR3 vPos1;
        V3DVECTOR3 vPos2;
        float fAlpha = 1.0f;
    };

    /// What one fill knows, and carries from point to point.
    struct Walk {
        V3DMATRIX4 world;
        V3DVECTOR3 vCamera;
        float fScale = 1.0f;
        int iCount = 0;
        V3DVECTOR3 vLastPoint = {};
        V3DVECTOR3 vLastSide = {};
    };

    /// Also the settings of its noise.
    void CopyFrom(const V3DGFXArc& source);
    bool BuildBuffers() override;
    bool IsOnCurve() const { return !m_aCurve.empty(); }
    int GetFullPointCount() const { return m_aKinks.empty() ? 0 : static_cast<int>(m_aKinks.size()) + 1; }

    virtual Rung BuildCurveVertex(int index, Walk& walk) const { return PlaceOnCurve(index, index, walk); }
    Rung PlaceOnCurve(int index, int curveIndex, Walk& walk) const;

private:
    friend GfxElementOf;

    /// How a point strays from its bolt's line.
    struct Kink {
        float fAngle = 0.0f;
        float fEnvelope = 0.0f;
    };

    struct CurvePoint {
        V3DVECTOR3 vPos;
        V3DVECTOR3 vTangent = {};
        V3DVECTOR3 vDisplaced = {};
    };

    virtual V3DVECTOR3 GetSideVertex1(const V3DVECTOR3& side, const V3DVECTOR3& point) const { return point - side; }
    virtual V3DVECTOR3 GetSideVertex2(const V3DVECTOR3& side, const V3DVECTOR3& point) const { return point + side; }

    using Row = GfxRow<V3DGFXArc, GfxArcShape, GfxArcFilterKind>;
    static std::span<const Row> Rows();
    void NoiseFields(Record& record) { m_noise.Fields(record); }
    void ProfileFields(Record& record);
    void SampleCurve(const V3DGFXCtrlCurveMove& curve);
    void GenerateBolts(const V3DMATRIX4& placement);
    /// Gives its length.
    float AimBolt(const V3DMATRIX4& placement);
    void FillStrip(Strip& strip, const V3DViewport& viewport) override;
    V3DMATRIX4 GetBoltMatrix(const GFX_KEY_POINT& key) const;
    Rung BuildStraightVertex(int index, const Walk& walk) const;

    GfxArcShape m_shape;
    V3DGFXCtrlNoiseBase m_noise;

    int m_iBuiltSegs = 0;
    std::vector<Kink> m_aKinks;       ///< one for each segment of each bolt
    std::vector<CurvePoint> m_aCurve; ///< empty for straight bolts
    float m_fCurveLength = 0.0f;
    V3DVECTOR3 m_vBoltStart;
    V3DVECTOR3 m_vBoltEnd;
    std::uint64_t m_uShapeAge = 0; ///< milliseconds

    static constexpr auto kValues = &V3DGFXArc::m_shape;
};
