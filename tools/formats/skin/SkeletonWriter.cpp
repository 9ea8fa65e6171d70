/*
 * Writes a skeleton's counts and then its bones, joints and hooks in that order, and builds the
 * hierarchy of bones through AddBone. The links between them are indices into the description's
 * vectors, so an element must keep its place once another names it.
 */
#include "formats/skin/SkeletonWriter.h"

#include "formats/skin/EncodeBinary.h"

namespace {

constexpr std::uint32_t kFirstVersionWithoutTracks = 6;
constexpr std::size_t kReservedBytes = 64;
constexpr std::uint32_t kMirrorFlag = 2;

void WriteBone(Record& record, const SkeletonDesc::Bone& bone)
{
    record.Value(bone.name, bone.mirrored ? kMirrorFlag : 0, bone.parent, bone.firstJoint, CountOf(bone.children));
    record.Value(bone.bindRelative, bone.init);
    for (const int child : bone.children)
        record.Value(child);
}

void WriteJoints(Record& record, const SkeletonDesc& skeleton)
{
    for (const SkeletonDesc::Joint& joint : skeleton.joints)
        record.Value(joint.kind);

    // A copy, since tracks[i] adds an empty set for a joint that has none, which the const
    // description would not allow.
    std::map<int, TrackSetDesc::Joint> tracks = skeleton.embedded.joints;
    for (int i = 0; i < CountOf(skeleton.joints); ++i) {
        const SkeletonDesc::Joint& joint = skeleton.joints[i];
        record.Value(joint.name, joint.bone, joint.bone, joint.next);
        if (skeleton.version < kFirstVersionWithoutTracks)
            WriteJointTracks(record, tracks[i]);
    }
}

} // namespace

int SkeletonDesc::AddBone(const std::string& name, int parent, const V3DMATRIX4& bindRelative)
{
    const int index = CountOf(bones);
    // The count of joints is the index of the joint that is pushed below, so it must be taken
    // before that.
    Bone bone{name, parent, CountOf(joints), {}, bindRelative, bindRelative.GetInverse()};
    // A parent must have been added before its children, or at() throws. Its init already holds
    // the inverses of all bones above it: without rotation, a bone 3 along x from a parent at 2
    // gets -2 - 3 = -5.
    if (parent >= 0) {
        bone.init = bones.at(parent).init * bone.init;
        bones[parent].children.push_back(index);
    }
    bones.push_back(std::move(bone));
    joints.push_back({name, index});
    return index;
}

std::vector<std::uint8_t> EncodeSkeleton(const SkeletonDesc& skeleton)
{
    return EncodeBinary([&](Record& record) {
        record.Signature("EKSV");
        record.Value(skeleton.version, CountOf(skeleton.bones), CountOf(skeleton.joints), CountOf(skeleton.hooks));
        record.Value(skeleton.embedded.firstFrame, skeleton.embedded.lastFrame, skeleton.frameRate);
        record.Skip(kReservedBytes);

        for (const SkeletonDesc::Bone& bone : skeleton.bones)
            WriteBone(record, bone);
        WriteJoints(record, skeleton);
        for (const SkeletonDesc::Hook& hook : skeleton.hooks)
            record.Value(hook.name, hook.type, hook.bone, hook.offset);
    });
}
