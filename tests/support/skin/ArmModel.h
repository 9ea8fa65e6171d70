#pragma once

#include "formats/skin/SkeletonWriter.h"
#include "formats/skin/SkinModelWriter.h"
#include "formats/skin/SkinWriter.h"

class TempProgramFolder;

/// The files of a small skinned model, which a test may change before it writes them.
///
/// Three bones stand on each other along y, one unit apart: "Root", "Elbow", "Hand". The hook "CC_base" lies half a
/// unit below the root, "HH_grip" half a unit beyond the hand. The skin is a two-sided strip, half a unit wide, from
/// the root to the hand, textured in pure green. Each action takes the frames 0 to 30, which is one second:
/// - "rest" holds the bind pose;
/// - "bend" turns the elbow about z at an even speed, until the hand is at (-1, 1, 0);
/// - "slide" moves the root evenly to (3, 6, 9).
struct ArmModel {
    enum Bone { kRoot, kElbow, kHand };

    static constexpr char kPath[] = "Models\\Arm\\arm.smd";

    ArmModel();

    /// Writes all files into the folder of `path`, which is the model file's.
    void Write(const TempProgramFolder& folder, std::string_view path = kPath) const;

    SkeletonDesc skeleton;
    SkinDesc skin;
    std::map<std::string, TrackSetDesc> trackSets; ///< by title
    SkinModelDesc model;
};
