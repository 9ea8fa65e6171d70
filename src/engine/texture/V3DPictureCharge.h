#pragma once

#include "platform/image/ImageFile.h"

/// Charges to the stage or dancer load under way on this thread, if any, the memory that making a picture of a file
/// holds (image::HeldBytes). False once the load's account is spent, by this picture or before: the picture is then
/// not made, and the account has told the log, once, which file spent it.
bool V3DChargePicture(const image::ImageInfo& info, const image::LoadOptions& options, const char* szFile);
