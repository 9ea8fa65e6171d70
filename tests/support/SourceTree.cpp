/*
 * Hands out the two folder paths that the build defines as macros.
 */
#include "support/SourceTree.h"

const char* SourceRoot()
{
    return TAKTORIN_SOURCE_ROOT;
}

const char* BinaryFolder()
{
    return TAKTORIN_BINARY_FOLDER;
}
