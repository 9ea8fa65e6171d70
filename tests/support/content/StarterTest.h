#pragma once

#include "support/content/StarterFolder.h"
#include "support/foundation/FileLayerTest.h"

/// A new program folder with its packages open, as the editor has it when it starts.
class StarterTest : public FileLayerTest {
protected:
    StarterTest()
    {
        CopyStarterContent(m_folder.OnDisk());
        for (const std::string name : {"configs", "gfx", "models", "sfx", "shaders", "script"})
            EXPECT_TRUE(g_VFilePackMan.OpenFilePackage(name + ".pck", false, name == "gfx" || name == "shaders"));
    }
};
