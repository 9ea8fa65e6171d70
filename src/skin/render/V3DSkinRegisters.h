#pragma once

/// The constant registers of the vertex shaders that draw skins. Positions and directions are in view space.
enum V3DSkinRegister : int {
    kSkinRegBase = 0,           ///< 1, the material's power, 0, and what turns a bone's byte into its first register
    kSkinRegLightDirection = 1, ///< w is 0.5
    kSkinRegProjection = 2,     ///< four registers, transposed
    kSkinRegViewDirection = 6,
    kSkinRegAmbient = 7, ///< with all that is emissive
    kSkinRegDiffuse = 8, ///< its alpha is the vertex's
    kSkinRegSpecular = 9,
    kSkinRegPointPosition = 10,
    kSkinRegPointDiffuse = 11,
    kSkinRegPointAmbient = 12,
    kSkinRegPointAttenuation = 13,
    kSkinRegFirstOfMesh = 14, ///< any morph weights, four to a register, and then the bones
};

/// The first three rows of a bone's transposed matrix.
inline constexpr int kSkinRegistersPerBone = 3;
