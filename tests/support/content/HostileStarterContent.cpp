/*
 * Builds test content by patching the bytes of the starter's own files. For the stage, one flock
 * is located in the scene and its companion, its record is cloned once per model at the
 * companion's end, and the scene's block is rewritten to name the clones. The two files must stay
 * in step, because a reference in the scene holds a byte offset into the companion. A starter file
 * without the expected layout throws before anything is patched.
 */
#include "support/content/HostileStarterContent.h"

#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "support/foundation/Bytes.h"
#include "support/models/HostileModels.h"

#include <stdexcept>

namespace {

constexpr char kStarterFolder[] = "Maps\\starter\\";
constexpr char kStarterBirdModel[] = "Models\\Stage\\bird.smd";
constexpr char kSecondLook[] = "Models\\Players\\形象\\蓝裙.hcm";

// Where the stage's files keep what is patched: the scene's header, and a critter group's record in the companion,
// which its model's name follows, from scene version 5 on.
constexpr std::size_t kBlockCountAt = 24;
constexpr std::size_t kFirstBlockOffsetAt = 116;
constexpr std::size_t kBlockHeaderBytes = 52;
// Counted in words of four bytes, so the critter count lies 32 bytes into the block.
constexpr std::size_t kCritterCountWord = 8;
constexpr std::size_t kCritterRecordBytes = 36;
/// Ids of the flocks added, clear of the starter's objects.
constexpr std::uint32_t kFirstAddedID = 900;

std::string ReadStarter(const std::string& path)
{
    std::optional<std::string> text = os::ReadWholeFile(path);
    if (!text)
        throw std::runtime_error("the program folder has no " + path);
    return *std::move(text);
}

// Creates the folders on the way first, since the copies go to places that may not exist yet. A
// path without a backslash needs none.
void Write(const std::string& path, std::string_view bytes)
{
    if (const std::size_t separator = path.find_last_of('\\'); separator != std::string::npos)
        os::CreateFolders(path.substr(0, separator));
    if (!os::WriteWholeFile(path, bytes))
        throw std::runtime_error("could not write " + path);
}

// The form in which the companion stores a string: a length of four bytes, then the characters
// with no terminator. "abc" takes seven bytes.
std::string LengthAndText(std::string_view text)
{
    Bytes length(4);
    SetU32At(length, 0, static_cast<std::uint32_t>(text.size()));
    return ToText(length) + std::string(text);
}

/// The starter's one critter group, in the companion, and the place of its reference in the scene's one block.
struct StarterFlock {
    // Offset in the companion, which is also the value that the scene's reference holds.
    std::size_t recordAt = 0;
    // The record's fixed bytes up to its model's name, reused for each new flock.
    std::string head;
    std::size_t blockAt = 0;
    // Offset in the scene. Zero stands for not found, which no real reference can have, as the
    // search starts behind the block's header.
    std::size_t referenceAt = 0;
};

StarterFlock FindStarterFlock(const std::string& scene, const std::string& companion)
{
    StarterFlock flock;
    // Searching with the length in front matches only a whole string, not the start of a longer
    // path.
    const std::size_t nameAt = companion.find(LengthAndText(kStarterBirdModel));
    // A name closer to the start than one record would make the subtraction below wrap around.
    if (nameAt == std::string::npos || nameAt < kCritterRecordBytes)
        throw std::runtime_error("the starter stage's companion has no flock of birds");
    flock.recordAt = nameAt - kCritterRecordBytes;
    flock.head = companion.substr(flock.recordAt, kCritterRecordBytes);

    const Bytes sceneBytes = ToBytes(scene);
    // With a single block, no later block's offset has to move when the references grow.
    if (U32At(sceneBytes, kBlockCountAt) != 1)
        throw std::runtime_error("the starter stage has more than one block");
    flock.blockAt = U32At(sceneBytes, kFirstBlockOffsetAt);
    if (U32At(sceneBytes, flock.blockAt + 4 * kCritterCountWord) != 1)
        throw std::runtime_error("the starter stage's block has more than one flock");
    // A reference is an id and the record's offset in the companion; the records before it have any length.
    for (std::size_t at = flock.blockAt + kBlockHeaderBytes; at + 8 <= sceneBytes.size(); ++at) {
        // The scan goes byte by byte, so unrelated bytes could look like a reference. The limit on
        // the id narrows this, and a second match throws instead of leaving a guess.
        if (U32At(sceneBytes, at + 4) == flock.recordAt && U32At(sceneBytes, at) < kFirstAddedID) {
            if (flock.referenceAt != 0)
                throw std::runtime_error("the starter stage's flock is named twice");
            flock.referenceAt = at;
        }
    }
    if (flock.referenceAt == 0)
        throw std::runtime_error("the starter stage's block does not name its flock");
    return flock;
}

} // namespace

HcmDesc StarterBird()
{
    HcmDesc bird{.skinModelPath = kStarterBirdModel};
    const std::string beat = os::Utf8ToGbk("扇动翅膀");
    for (const char* szAction : {"扇动翅膀", "快速飞行", "休闲", "飞行"})
        bird.AddAction(os::Utf8ToGbk(szAction), -1).AddBaseAct(beat);
    return bird;
}

std::vector<std::string> WriteNumberedModels(const std::string& folder, const std::vector<HcmDesc>& models)
{
    std::vector<std::string> paths;
    for (const HcmDesc& model : models) {
        // The size is read before the path is added, so numbering starts at 00. Two digits are the
        // least: the model after bird99 is bird100.
        paths.push_back(folder + VString::Formatted("\\bird%02zu.hcm", paths.size()).c_str());
        Write(paths.back(), ToText(EncodeHcm(model)));
    }
    return paths;
}

std::string WriteStarterStageShowing(const std::string& name, const std::vector<std::string>& models)
{
    const std::string folder = "Maps\\" + name + "\\";
    // Every file is copied unchanged first; the scene and companion are overwritten at the end.
    for (const std::string& file : os::ListFilesBelow(kStarterFolder))
        Write(folder + file, ReadStarter(kStarterFolder + file));

    std::string scene = ReadStarter(std::string(kStarterFolder) + "starter.hcwld");
    std::string companion = ReadStarter(std::string(kStarterFolder) + "starter.hcbsd");
    const StarterFlock flock = FindStarterFlock(scene, companion);

    // The new records go at the end of the companion, where they move no other; the scene's block names them in
    // place of the starter's flock and after it.
    Bytes references;
    for (std::size_t i = 0; i < models.size(); ++i) {
        // Taken before the append, so it is where this record begins. With a companion of 1000
        // bytes and a name of 10, the first record is at 1000 and the next at 1000 + 36 + 4 + 10 =
        // 1050.
        const std::size_t offset = companion.size();
        companion += flock.head + LengthAndText(models[i]);
        Bytes reference(8);
        // The first flock keeps the starter flock's id; three models thus get the old id, 901 and
        // 902.
        SetU32At(reference, 0,
                 i == 0 ? U32At(ToBytes(scene), flock.referenceAt) : kFirstAddedID + static_cast<std::uint32_t>(i));
        SetU32At(reference, 4, static_cast<std::uint32_t>(offset));
        references.insert(references.end(), reference.begin(), reference.end());
    }
    Bytes sceneBytes = ToBytes(scene);
    SetU32At(sceneBytes, flock.blockAt + 4 * kCritterCountWord, static_cast<std::uint32_t>(models.size()));
    // The old reference of eight bytes gives way to eight per model, and what follows shifts
    // along. The starter's record stays in the companion, but the block no longer names it. An
    // empty list leaves the block with a count of zero and no reference.
    sceneBytes.erase(sceneBytes.begin() + static_cast<std::ptrdiff_t>(flock.referenceAt),
                     sceneBytes.begin() + static_cast<std::ptrdiff_t>(flock.referenceAt + 8));
    sceneBytes.insert(sceneBytes.begin() + static_cast<std::ptrdiff_t>(flock.referenceAt), references.begin(),
                      references.end());

    Write(folder + "starter.hcwld", ToText(sceneBytes));
    Write(folder + "starter.hcbsd", companion);
    return folder + "starter.hcwld";
}

void WriteStarterDancerWithChildren(const std::string& path, const std::string& childPath, int count)
{
    Write(path, WithChildrenNaming(ReadStarter(os::Utf8ToGbk(kSecondLook)), VString(childPath), count));
}
