/*
 * Writes a skin model's counts and then its parts in a fixed order, with a layout that depends on
 * the version. EncodeSkinModel hands the version to the record, and WriteAction asks the record
 * for it, not the description.
 */
#include "formats/skin/SkinModelWriter.h"

#include "formats/skin/EncodeBinary.h"

namespace {

constexpr std::uint32_t kFirstVersionWithFrameRange = 6;
constexpr std::uint32_t kFirstVersionWithTrackFiles = 7;
constexpr std::uint32_t kFirstVersionWithTrackFolder = 8;
constexpr std::size_t kReservedBytes = 60;
constexpr std::size_t kHangerPadding = 3;

void WriteAction(Record& record, const SkinModelDesc::Action& action)
{
    record.Value(action.name);
    if (record.Since(kFirstVersionWithFrameRange)) {
        record.Value(action.startFrame, action.endFrame);
    } else {
        // Before version 6 the frame range has no place of its own in the action: it goes into a
        // single joint record, between unused fields.
        constexpr std::int32_t kUnused = 0;
        constexpr std::int32_t kJointRecords = 1;
        record.Value(kUnused, kJointRecords, kUnused);
        record.Value(kUnused, action.startFrame, action.endFrame, kUnused, kUnused);
    }
    if (record.Since(kFirstVersionWithTrackFiles))
        record.Value(action.trackSet);
}

void WriteHanger(Record& record, const SkinModelDesc::Hanger& hanger)
{
    // The type stands twice, ahead of the name and again after the target; it also decides whether
    // the record ends with a connection hook.
    record.Value(hanger.type, hanger.name, hanger.target, hanger.type, hanger.onBone);
    record.Skip(kHangerPadding);
    record.Value(hanger.file);
    if (hanger.type == SkinModelDesc::Hanger::kModel)
        record.Value(hanger.connectionHook);
}

} // namespace

std::vector<std::uint8_t> EncodeSkinModel(const SkinModelDesc& model)
{
    return EncodeBinary([&](Record& record) {
        // Must come before the first call of Since, on which the track folder and the layout of
        // the actions depend.
        record.SetVersion(model.version);
        record.Signature("DMSV");
        record.Value(model.version, CountOf(model.skins), CountOf(model.actions), CountOf(model.hangers),
                     CountOf(model.properties));
        record.Skip(kReservedBytes);

        record.Value(model.skeleton);
        for (const std::string& skin : model.skins)
            record.Value(skin);
        // SkinModelDesc has no field for this name, but its place in the file must be taken, or
        // the fields after it would shift.
        const std::string hitBoxFile;
        record.Value(hitBoxFile);
        if (record.Since(kFirstVersionWithTrackFolder))
            record.Value(model.trackFolder);

        for (const SkinModelDesc::Action& action : model.actions)
            WriteAction(record, action);
        for (const SkinModelDesc::Hanger& hanger : model.hangers)
            WriteHanger(record, hanger);
        for (const auto& [key, value] : model.properties)
            record.Value(key, value);
    });
}
