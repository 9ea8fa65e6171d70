/*
 * Moves one setting in the form its row names; a form that does not suit the member's type fails
 * the assertion.
 */
#include "TBFWEditorLib/base/FWSettingTable.h"

#include "TBFWEditorLib/base/FWArchive.h"

void fw_setting::Serialize(FWArchive& ar, int& value, FWStoredAs storedAs)
{
    if (storedAs == FWStoredAs::SignedByte) {
        // Only -128 to 127 survive: 200 is stored as 0xC8 and comes back as -56.
        ar.ValueAs<std::int8_t>(value);
        return;
    }
    FW_ASSERT(storedAs == FWStoredAs::Int32);
    ar.ValueAs<std::int32_t>(value);
}

void fw_setting::Serialize(FWArchive& ar, float& value, FWStoredAs storedAs)
{
    FW_ASSERT(storedAs == FWStoredAs::Float32);
    ar.Value(value);
}
