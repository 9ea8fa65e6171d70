#pragma once

#include "foundation/record/RecordValue.h"

class VFile;

namespace record_detail {

/// False when the file ends first; a string or a plain number then stays as it was.
bool ReadBinary(VFile& file, const RecordValue& value);
bool WriteBinary(VFile& file, const RecordValue& value);
bool WriteZeros(VFile& file, std::size_t count);

} // namespace record_detail
