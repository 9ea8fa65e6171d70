#pragma once

#include "engine/base/V3DClassID.h"
#include "formats/skin/TrackSetWriter.h"
#include "foundation/math/V3DMatrix.h"

#include <string>

/// The content of a skeleton file.
struct SkeletonDesc {
    struct Bone {
        std::string name;
        int parent = -1;
        int firstJoint = -1;
        std::vector<int> children = {};
        V3DMATRIX4 bindRelative = g_matIdentity;
        V3DMATRIX4 init = g_matIdentity; ///< the inverse of the bone's matrix in the bind pose
        bool mirrored = false;
    };

    struct Joint {
        std::string name;
        int bone = -1;
        int next = -1;
        V3DClassID kind = V3DClassID::AnimJoint;
    };

    struct Hook {
        std::string name;
        int bone = -1; ///< -1 for the skeleton itself
        V3DMATRIX4 offset = g_matIdentity;
        int type = 0;
    };

    std::uint32_t version = 6;
    int frameRate = 30; ///< of the actions of its models
    std::vector<Bone> bones;
    std::vector<Joint> joints;
    std::vector<Hook> hooks;
    TrackSetDesc embedded; ///< written below version 6

    /// Adds a bone with an animated joint of the same name, links both, and gives the bone's index. While all bones
    /// come this way, that is the joint's index too.
    int AddBone(const std::string& name, int parent, const V3DMATRIX4& bindRelative);
};

/// The whole file, with its tag.
std::vector<std::uint8_t> EncodeSkeleton(const SkeletonDesc& skeleton);
