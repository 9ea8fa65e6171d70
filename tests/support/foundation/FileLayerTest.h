#pragma once

#include "foundation/file/VFileModule.h"
#include "foundation/file/VFilePackMan.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/TempProgramFolder.h"

#include <gtest/gtest.h>

/// An empty program folder with the file layer running in it, and what it logs.
class FileLayerTest : public testing::Test {
protected:
    FileLayerTest()
    {
        VFInit();
        VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId());
        m_log.Clear();
    }

    ~FileLayerTest() override
    {
        g_VFilePackMan.CloseAllPackages();
        VFFinalize();
    }

    TempProgramFolder m_folder;
    LogCapture m_log;
};
