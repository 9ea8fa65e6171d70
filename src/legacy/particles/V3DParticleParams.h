#pragma once

#include "foundation/text/VString.h"
#include "legacy/common/LegacyCommon.h"

enum class V3DParticleType { Standard, Meta, ObjectFragment, InstancedModel };

/// How a standard particle is drawn.
enum class V3DParticleShape {
    Facing = 3,   ///< a square that is sized in the world
    Constant = 4, ///< a square that is sized in pixels
    Tetra = 5,    ///< a streak along its motion
};

/// A value, and the percentage by which each particle's may differ from it.
template <class T>
struct V3DVaried {
    T value = 0;
    float fVariation = 0;

    T Draw() const;
};

/// The record of a particle system. Times are frames, angles degrees.
struct V3DParticleParams {
    static constexpr int kNever = -1;
    static constexpr std::size_t kMaxColors = 5;

    enum class ColorSpace { RGB, HSV };
    enum class SpinAxis { Random, Direction, Defined };

    V3DParticleType eType = V3DParticleType::Standard;
    std::vector<VString> aModelFiles;
    V3DVECTOR3 vPos;
    V3DVECTOR3 vDir = g_vAxisZ;
    V3DVECTOR3 vUp = g_vAxisY;

    std::vector<V3DCOLOR> aColors;
    float fColorMapRange = 100.0f; ///< the age at which the last colour is reached
    ColorSpace eColorSpace = ColorSpace::RGB;

    bool bUseRate = true; ///< else the total is spread over the time of emission
    int iRate = 1;
    int iTotal = 100;
    int iEmitStart = 0;
    int iEmitEnd = kNever;
    int iDisplayUntil = kNever;

    int iLife = 100;
    int iLifeVariation = 0;
    V3DVaried<float> speed{0.1f};
    V3DVaried<float> size{0.2f};
    int iGrowFor = 0;
    int iFadeFor = 0;
    V3DVaried<float> inherit; ///< the percentage of the emitter's movement that a particle takes along
    float fInheritMultiplier = 1.0f;
    float fGravity = 0.0f;

    V3DParticleShape eShape = V3DParticleShape::Facing;
    VString strTexture;
    V3DBlendPair blend;
    float fFragmentThickness = 0.4f;

    V3DVaried<int> spinTime;
    V3DVaried<float> spinPhase;
    SpinAxis eSpinAxis = SpinAxis::Random;
    V3DVECTOR3 vSpinAxis;
    float fSpinAxisVariation = 0.0f;

    V3DVaried<float> bubbleAmplitude;
    V3DVaried<int> bubblePeriod;
    V3DVaried<float> bubblePhase;

    /// What is only read and saved.
    struct Kept {
        int iMaxVisible = 256;
        int iColorMapPlane = 1;
        bool bUseTotal = false;
        float fDivergence = 0;
        std::uint32_t uSeed = 12345678;
        V3DVaried<float> metaTension;
        int iFragmentType = 0;
        int iFragmentMinimum = 100;
        float fFragmentSmoothAngle = 0;
        int iSpawnType = 0;
        int iSpawns = 0;
        float fSpawnAffects = 0;
        int iSpawnMultiplier = 0;
        float fSpawnVariation = 0;
    } kept;

    void Fields(Record& record);

    V3DCOLOR ColorAt(int iAge) const;
    int DrawLife() const;
    /// How many particles a frame of emission brings.
    int GetEmitCount() const;
    /// How many standard particles can live at once.
    int GetCapacity() const;

private:
    void ColorFields(Record& record);
    void EmissionFields(Record& record);
    void KindFields(Record& record);
    void SpinAndBubbleFields(Record& record);
};
