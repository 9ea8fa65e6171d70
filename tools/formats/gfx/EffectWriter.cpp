#include "formats/gfx/EffectWriter.h"

#include "foundation/file/VMemFile.h"
#include "gfx/core/V3DGFXEx.h"

namespace {

/// Ends its lines as a file of that form on disk does.
class TaggedMemFile : public VMemFile {
public:
    explicit TaggedMemFile(Record::Form form)
    {
        m_uFlags = form == Record::Form::Text ? VFOPEN_TEXT : VFOPEN_BINARY;
        WriteTag();
    }
};

} // namespace

std::vector<std::uint8_t> EncodeEffect(const V3DGFXEx& effect, Record::Form form, std::uint32_t version)
{
    TaggedMemFile file(form);
    RecordWriter(file, version).Write(effect);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}
