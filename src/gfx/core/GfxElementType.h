#pragma once

#include <cstdint>

/// The newest version of effect files, which is the one that is written.
inline constexpr std::uint32_t kGfxFileVersion = 73;

/// Effect files hold these numbers.
enum class GfxElementType : int {
    Decal3D = 100,
    Decal2D = 101,
    DecalCross = 102,
    Trail = 110,
    PointParticles = 120,
    BoxParticles = 121,
    MultiPlaneParticles = 122,
    EllipsoidParticles = 123,
    CylinderParticles = 124,
    CurveParticles = 125,
    Light = 130,
    Ring = 140,
    Arc = 150,
    Lightning = 151,
    AdvancedArc = 152,
    Model = 160,
    Sound = 170,
    LightningTrail = 180,
    Paraboloid = 190,
    SubEffect = 200,
    GridDecal3D = 210,
    GridDecal2D = 211,
    PhysParticles = 220,
    PhysPointParticles = 221,
};

/// The ids of the properties that every element has. Those of a type are below 1000.
enum GfxElementProperty : int {
    kGfxPropBlend = 1000,
    kGfxPropTexFile,
    kGfxPropRepeatCount,
    kGfxPropRepeatDelay,
    kGfxPropName,
    kGfxPropBindEle,
    kGfxPropZEnable,
    kGfxPropTexRow,
    kGfxPropTexCol,
    kGfxPropTexInterval,
    kGfxPropMatchGround,
    kGfxPropPriority,
    kGfxPropIsDummy,
    kGfxPropDummyEle,
    kGfxPropWarp,
    kGfxPropTileMode,
    kGfxPropTexSpeedU,
    kGfxPropTexSpeedV,
    kGfxPropUVExchange,
    kGfxPropUReverse,
    kGfxPropVReverse,
    kGfxPropRenderLayer,
    kGfxPropGroundHeight,
    kGfxPropNoDownSample,
};
