/*
 * Grows the vertex and index buffers on demand, taking the stream's own count as the capacity; a
 * request that already fits returns at once.
 */
#include "TBFWEditorLib/view/FWStream.h"

#include "TBFWEditorLib/base/FWAssert.h"

bool FWStream::EnsureVertexBuffer(int nVertBufSize)
{
    FW_ASSERT(nVertBufSize >= 0);
    if (GetVertCount() >= nVertBufSize)
        return true;
    // Set before the creation, which is given no size of its own.
    SetVertCount(nVertBufSize);
    if (CreateVertexBuffer())
        return true;
    // The failed creation has left no buffer.
    SetVertCount(0);
    return false;
}

bool FWStream::EnsureIndexBuffer(int nIndexBufSize)
{
    FW_ASSERT(nIndexBufSize >= 0);
    if (GetIndexCount() >= nIndexBufSize)
        return true;
    SetIndexCount(nIndexBufSize);
    if (CreateIndexBuffer())
        return true;
    SetIndexCount(0);
    return false;
}
