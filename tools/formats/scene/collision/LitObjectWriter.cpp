/*
 * Writes a scenery file in up to three parts: a visibility prefix, the lit model, and the
 * collision data. The two optional members decide whether the first and last parts exist at all,
 * which differs from their being false or empty.
 */
#include "formats/scene/collision/LitObjectWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

namespace {

constexpr std::uint32_t kTag = 0x80000001;

} // namespace

bool WriteLitObject(VFile& file, const LitObjectData& object)
{
    BinaryWriter record(file);
    // Tests for presence, not for the value: a stored false still writes the tag, followed by 0.
    if (object.hidden)
        record.Value(kTag, static_cast<std::uint8_t>(*object.hidden ? 1 : 0));
    // WriteLitModel puts its own writer on the same file, so the model continues where the prefix
    // ended.
    if (!record.Ok() || !WriteLitModel(file, object.model))
        return false;
    if (!object.brushes)
        return true;

    const std::vector<BrushData>& brushes = *object.brushes;
    record.Value(static_cast<std::uint32_t>(brushes.size()));
    // All index lists come before the first brush. With 3 brushes and 1 list, the second and third
    // get a count of 0; lists beyond the last brush are left out.
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        const std::vector<std::uint32_t> none;
        const std::vector<std::uint32_t>& list = i < object.indexLists.size() ? object.indexLists[i] : none;
        record.Value(static_cast<std::uint32_t>(list.size()));
        for (const std::uint32_t index : list)
            record.Value(index);
    }
    for (const BrushData& brush : brushes)
        WriteBrush(record, brush);
    return record.Ok();
}

std::vector<std::uint8_t> EncodeLitObject(const LitObjectData& object)
{
    VMemFile file;
    WriteLitObject(file, object);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}
