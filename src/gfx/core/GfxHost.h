#pragma once

#include "engine/light/V3DLightParam.h"

#include <memory>
#include <span>

class V3DCameraBase;
class V3DDevice;
class V3DSkinModel;
class VM3DSoundBuffer;
class VPhysXScene;

// All that effects ask of the program around them.

/// Null unless the resource manager is initialised.
V3DDevice* GfxGetV3DDevice();
/// May be null.
V3DCameraBase* GfxGetActiveCamera();
void GfxOffsetCamera(const V3DVECTOR3& offset);

/// The scene in which effects with physics live. The editor has none.
inline VPhysXScene* g_pGfxPhysScene = nullptr;

/// Null on failure.
std::unique_ptr<V3DSkinModel> GfxLoadSkinModel(const char* szPath, int iSkinFlag = 0);
void GfxReleaseSkinModel(std::unique_ptr<V3DSkinModel>& pModel);
/// Makes the first of the effect lights the model's point light, or turns that off.
void GfxSetupModelLight(V3DSkinModel* pModel);
const V3DLIGHTPARAM& GfxGetDefaultLightInfo();

/// Null on failure. The tag of the effect has no meaning here.
VM3DSoundBuffer* GfxLoadSound(const char* szPath, int iSoundTag = 0);
void GfxReleaseSound(VM3DSoundBuffer*& pSound);

/// The stage is flat, at height 0.
float GfxGetGroundHeight(const V3DVECTOR3& position, V3DVECTOR3* pNormal = nullptr);
/// Writes the ground's triangles around a point, and cuts both spans to what was written. False when they are too
/// short.
bool GfxGetGroundQuad(const V3DVECTOR3& center, float fRadius, std::span<V3DVECTOR3>& vertices,
                      std::span<std::uint16_t>& indices);
