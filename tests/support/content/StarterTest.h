#pragma once

#include "support/content/StarterFolder.h"
#include "support/foundation/FileLayerTest.h"

/// A new program folder with its packages open, as the editor has it when it starts.
class StarterTest : public FileLayerTest {
protected:
    StarterTest()
    {
        CopyStarterContent(m_folder.OnDisk());
        EXPECT_TRUE(OpenStarterPackages());
    }
};
