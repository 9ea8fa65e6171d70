#pragma once

#include <cstddef>

/// The numbers of the ".hcm" format.
namespace hcm {

inline constexpr int kChannelNum = 16;
inline constexpr int kOuterValueNum = 8;

/// As a loop count.
inline constexpr int kEndless = -1;

/// The tables are made for this many entries, which settles the order in which they are listed.
inline constexpr std::size_t kTableSize = 100;

constexpr bool IsChannel(int iChannel)
{
    return iChannel >= 0 && iChannel < kChannelNum;
}

inline constexpr int kVersion = 40;

/// The first version whose text form has each thing.
namespace since {

// The file
inline constexpr int kChildren = 5;
inline constexpr int kAddiSkins = 8;
inline constexpr int kCoGfx = 14;
inline constexpr int kAppearance = 16;
inline constexpr int kBlend = 21;
inline constexpr int kScripts = 25;
inline constexpr int kScriptLines = 26;
inline constexpr int kDefSpeed = 27;
inline constexpr int kNewScale = 28;
inline constexpr int kFootBone = 29;
inline constexpr int kChannelBones = 31;
inline constexpr int kChannelMasks = 32;
inline constexpr int kAutoUpdate = 33;
inline constexpr int kPhysFile = 34;

// Combined actions
inline constexpr int kLoopCount = 3;
inline constexpr int kChildActs = 5;
inline constexpr int kShortBaseAct = 6;
inline constexpr int kEventList = 7;
inline constexpr int kBaseActLoops = 9;
inline constexpr int kRanks = 30;
inline constexpr int kEventChannel = 32;
inline constexpr int kLoopRange = 36;
inline constexpr int kPlaySpeed = 40;

// Events
inline constexpr int kBindParent = 2;
inline constexpr int kGfxSpeed = 10;
inline constexpr int kStartColor = 11;
inline constexpr int kTrail = 12;
inline constexpr int kGfxFadeOut = 13;
inline constexpr int kFadeOut = 15;
inline constexpr int kModelAlpha = 17;
inline constexpr int kEventBase = 18;
inline constexpr int kHookRot = 19;
inline constexpr int kTimeSpan = 20;
inline constexpr int kOuterPath = 22;
inline constexpr int kAttackPath = 23;
inline constexpr int kGfxAlpha = 24;
inline constexpr int kRelToModel = 35;
inline constexpr int kAttackDelay = 38;

} // namespace since
} // namespace hcm
