/*
 * Weighs a picture's bytes against the load account of this thread; with no account, the picture
 * is let through uncharged.
 */
#include "engine/texture/V3DPictureCharge.h"

#include "foundation/load/LoadAccount.h"

bool V3DChargePicture(const image::ImageInfo& info, const image::LoadOptions& options, const char* szFile)
{
    LoadAccount* pAccount = LoadAccount::Current();
    return !pAccount || pAccount->ChargeBytes(image::HeldBytes(info, options), szFile);
}
