/*
 * Opens the file on construction; a null path counts as a failed open.
 */
#include "VPhysXIntegration/streams/VPhysXFileImageStream.h"

VPhysXFileImageStream::VPhysXFileImageStream(const char* szPath)
{
    if (!szPath || !m_File.Open("", szPath, VFOPEN_READ | VFOPEN_BINARY))
        fail();
}
