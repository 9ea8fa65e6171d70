#include "formats/gfx/EffectWriter.h"

#include "foundation/file/VMemFile.h"
#include "gfx/core/V3DGFXEx.h"

std::vector<std::uint8_t> EncodeEffect(const V3DGFXEx& effect, Record::Form form, std::uint32_t version)
{
    VMemFile file;
    RecordWriter writer(file, form, version);
    writer.Signature(form == Record::Form::Text ? "MOXT" : "MOXB");
    writer.Write(effect);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}
