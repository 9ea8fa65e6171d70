#pragma once

#include "VPhysXIntegration/descriptors/VPhysXMaterialDesc.h"
#include "VPhysXIntegration/scene/VPhysXCollisionChannelManager.h"

/// What a scene is set up with.
struct VPhysXSceneSettings {
    int channelCount = VPhysXCollisionChannelManager::kMaxChannels;
    int defaultChannel = VPhysXCollisionChannelManager::kCommonChannel; ///< Of every new object.
    VPhysXMaterialDesc defaultMaterial{};                               ///< Of shapes without one.
};
