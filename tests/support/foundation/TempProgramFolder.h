#pragma once

#include "support/foundation/Bytes.h"
#include "support/platform/TempFolder.h"

/// An empty folder that is the program folder while the object lives. Paths are the program's: GBK, backslashed.
class TempProgramFolder : public TempFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    // Both make the folders on the way.
    void Write(std::string_view path, std::string_view text) const;
    void Write(std::string_view path, ByteView bytes) const;

    // A missing file fails the test.
    Bytes Read(std::string_view path) const;
    std::string ReadText(std::string_view path) const;

    /// Copies a file or a whole folder of the repository's `content/` (named as there: "Shaders/2.2") to the same
    /// place here, or to the given path. Text becomes GBK with CR LF; Lua scripts and other bytes stay as they are.
    void InstallContent(std::string_view name, std::string_view path = {}) const;

private:
    std::string m_strPreviousFolder;
};
