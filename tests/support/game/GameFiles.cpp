/*
 * Builds the smallest set of files the game runs on and writes them into a temporary program
 * folder. WriteSmallGame is the entry point: it writes the scripts, the sequence table, a sound,
 * the dancer, the key bar models and one texture. The helpers append to one ByteBuilder, so the
 * order of their calls is the layout of the table.
 */
#include "support/game/GameFiles.h"

#include "formats/engine/DdsWriter.h"
#include "formats/models/HcmWriter.h"
#include "platform/os/Gbk.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/skin/ArmModel.h"
#include "support/sound/TestSounds.h"

namespace {

// Objects made by Create find their methods in Player through __index, so one set of functions
// answers for each dancer. Success rounds its offset to one decimal, so 0.26 is noted as 0.3 and
// tests can compare text. TakeCalls empties the list, so each call tells only what came since the
// last one.
constexpr std::string_view kPlayerScript = R"(
local calls = {}
local function Note(...)
    local words = {}
    for i, word in ipairs({...}) do words[i] = tostring(word) end
    calls[#calls + 1] = table.concat(words, " ")
end
function TakeCalls()
    local taken = table.concat(calls, "; ")
    calls = {}
    return taken
end

nextAct = {0, 3, 0, 3, 2, 0}
Player = {}
function Player:Create(name) _G[name] = setmetatable({}, {__index = Player}) end
function Player:GetMissBound() return -0.5, 0.5 end
function Player:GetKeyAct() Note("GetKeyAct") return unpack(nextAct) end
function Player:GetSpecReadyAction() return "slide", 30 end
function Player:GetSpecEndAction() return "slide", 40 end
function Player:Success(offset, late) Note("Success", math.floor(offset * 10 + 0.5) / 10, late) end
function Player:Miss() Note("Miss") end
for _, name in ipairs({"Init", "MusicStart", "DanceStart", "MusicEnd", "PlaySpecCamera", "ShowBlankHint"}) do
    Player[name] = function() end
end
)";

// Writes the count before the keys: {1, 2} becomes 2, 1, 2, and an empty list a single 0.
ByteBuilder& Keys(ByteBuilder& file, std::initializer_list<int> keys)
{
    file.U32(static_cast<std::uint32_t>(keys.size()));
    for (const int key : keys)
        file.I32(key);
    return file;
}

void Sequence(ByteBuilder& file, std::initializer_list<int> keys, std::string_view action, float bpm)
{
    Keys(file, keys).String(action).I32(1).F32(bpm);
}

// The ids 7, 8 and 9 tell the entries apart, as the last two share the name "rest".
void ActionBlock(ByteBuilder& file, std::string_view action)
{
    const auto entry = [&](std::string_view name, int id) {
        file.String(name).I32(id).F32(120).String("icon.tga").U32(2).U16(u'左').U16(u'右');
    };
    file.I32(1).I32(3).I32(1);
    entry(action, 7);
    file.I32(2);
    entry("rest", 8);
    entry("rest", 9);
}

void WriteKeyBar(const TempProgramFolder& folder)
{
    for (const char* szName :
         {"按键\\按键", "highlight", "highlight_move", "backboard", "backboard_move", "bar", "bar_move", "ball"})
        folder.Write(std::string("Models\\interface\\") + Gbk(szName) + ".hcm", EncodeHcm({}));
}

} // namespace

// The counts 5 and 2 must match the Sequence calls that follow them. The records are out of order
// on purpose: (1, 4, 4) is written second but sorts last.
Bytes SmallSequenceTable()
{
    ByteBuilder file;
    file.Text("ccqs").I32(2).I32(0).I32(5);
    Sequence(file, {1, 2}, "rest", 120);
    Sequence(file, {1, 4, 4}, "slide", 100);
    Sequence(file, {1, 3, 2}, "bend", 60);
    Sequence(file, {1, 2, 4}, "slide", 90);
    Sequence(file, {2, 1}, "rest", 120);
    file.I32(2);
    Sequence(file, {8}, "bend", 0);
    Sequence(file, {}, "rest", 120);

    for (const bool couple : {false, false, true, true}) {
        Keys(file.I32(1).I32(3).I32(1), {4, 4});
        ActionBlock(file, "bend");
        if (couple)
            ActionBlock(file, "slide");
    }
    return file;
}

void WriteArmDancer(const TempProgramFolder& folder, std::string_view path, const std::string& rootBone)
{
    ArmModel arm;
    // The skeleton and the skin must name the root bone alike. The name is also in the model's
    // path, so dancers with different root bones do not overwrite each other's arm.
    arm.skeleton.bones[ArmModel::kRoot].name = arm.skin.bones[ArmModel::kRoot] = rootBone;
    const std::string skinModelPath = "Models\\" + rootBone + "\\arm.smd";
    arm.Write(folder, skinModelPath);

    HcmDesc dancer{.skinModelPath = skinModelPath};
    dancer.AddAction("C_await_120_03_F").AddBaseAct("rest");
    for (const char* szAction : {"rest", "bend", "slide"})
        dancer.AddAction(szAction).AddBaseAct(szAction);
    folder.Write(path, EncodeHcm(dancer));
}

void WriteSmallGame(const TempProgramFolder& folder)
{
    for (const std::string name : {"utility", "constant", "DanceCommon", "DanceGfx", "GameModeEditor", "MusicDB"})
        folder.Write("script\\" + name + ".lua", "-- nothing\n");
    folder.Write("script\\player.lua", kPlayerScript);
    folder.Write("Data\\Sequence.data", SmallSequenceTable());
    folder.Write("sfx\\cymbal.wav", EncodeWave(Tone(1000, 0.02)));
    WriteArmDancer(folder, Gbk("Models\\Players\\形象\\女\\躯干\\女.hcm"));
    WriteKeyBar(folder);
    folder.Write("textures\\dev\\spotlight.dds",
                 EncodeDds(image::Picture(4, 4, kColorWhite), image::PixelFormat::A8R8G8B8, 1));
}
