#include "models/data/HCModelFile.h"

bool HCModelFile::ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength)
{
    // At the end the image has left an empty line in the buffer already.
    return VFileImage::ReadLine(pBuffer, size, pLength) || (IsText() && size > 0);
}
