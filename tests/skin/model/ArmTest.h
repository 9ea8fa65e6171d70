/*
 * Gives the model tests an engine, a description of the arm and helpers to load it. The folder and
 * the log come from the base class, which is built first, so `m_rig` can use them and is destroyed
 * before them.
 */
#pragma once

#include "skin/model/V3DSkinModelMan.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/V3DTrackMan.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"

/// An engine that can load models, and the files of one. A test changes `m_arm` and then calls LoadArm.
class ArmTest : public FileLayerTest {
protected:
    using ModelPtr = std::unique_ptr<V3DSkinModel>;

    /// Null on failure.
    ModelPtr Load(std::string_view path = ArmModel::kPath)
    {
        // Init has to come before Load, since it gives the model its engine.
        auto model = std::make_unique<V3DSkinModel>();
        model->Init(&m_rig.engine);
        return model->Load(path) ? std::move(model) : nullptr;
    }

    ModelPtr LoadArm(std::string_view path = ArmModel::kPath)
    {
        // The files are written anew on each call.
        m_arm.Write(m_folder, path);
        ModelPtr model = Load(path);
        if (!model)
            throw std::runtime_error(m_log.Text());
        return model;
    }

    static V3DVECTOR3 PosOf(const V3DSkinModel& model, int bone)
    {
        // The position is in world space, so it includes the model's own place.
        return model.GetSkeleton()->GetBone(bone)->GetAbsoluteTM().GetPosition();
    }

    V3DSkinModelMan& Manager() const { return *m_rig.engine.GetSkinModelMan(); }

    ArmModel m_arm;
    SkinRig m_rig{m_folder, V3DSkinMethod::VertexShader, {.width = 64, .height = 64}};
};
