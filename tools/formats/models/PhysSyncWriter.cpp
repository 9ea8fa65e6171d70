/*
 * Has VPhysXRecord write the content to a memory stream, and returns no bytes at all when that
 * fails, rather than a partial file.
 */
#include "formats/models/PhysSyncWriter.h"

#include "VPhysXIntegration/base/VPhysXRecord.h"
#include "VPhysXIntegration/streams/VPhysXMemoryWriteBuffer.h"

std::vector<std::uint8_t> EncodePhysSync(const V3DPhysSyncContent& content)
{
    VPhysXMemoryWriteBuffer stream;
    if (!VPhysXRecord::Save(stream, content))
        return {};
    return {stream.GetData().begin(), stream.GetData().end()};
}
