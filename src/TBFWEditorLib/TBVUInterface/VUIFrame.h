#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

/// The border of a framed control: how its image is cut (the mode) and the image's size.
struct VUIFrame {
    int iMode = 0;
    int iImageWidth = 0;
    int iImageHeight = 0;

    /// What the frame takes of the control's width and height, both sides together, at a scale. Mode 1 is a fixed
    /// eight pixels; the others cut the image into pieces of a third, a quarter or four pixels.
    VUISize GetFrameSize(float fScale) const
    {
        if (iMode == 1)
            return {static_cast<int>(8 * fScale), static_cast<int>(8 * fScale)};
        const int pieceWidth = iMode == 2 || iMode == 4 ? iImageWidth / 3 : iMode == 3 ? iImageWidth / 4 : 4;
        const int pieceHeight = iMode == 2 || iMode == 5 ? iImageHeight / 3 : iMode == 3 ? iImageHeight / 4 : 4;
        return {static_cast<int>(static_cast<float>(pieceWidth * 2) * fScale),
                static_cast<int>(static_cast<float>(pieceHeight * 2) * fScale)};
    }
};

/// A framed control without a frame image has no border.
inline VUISize GetFrameSize(const VUIFrame* pFrame, float fScale)
{
    return pFrame ? pFrame->GetFrameSize(fScale) : VUISize{};
}
