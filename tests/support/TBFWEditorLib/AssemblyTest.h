#pragma once

#include "gfx/core/GfxElementType.h"
#include "gfx/core/V3DGFXEx.h"
#include "support/foundation/FileLayerTest.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

/// A program folder for fireworks assemblies, with the library's log open. The library's list of assemblies and its
/// log go with it. Texts and names are given in UTF-8 and written in GBK.
class AssemblyTest : public FileLayerTest {
protected:
    using ListRow = std::array<std::string_view, 3>;

    AssemblyTest();
    ~AssemblyTest() override;

    /// The assembly list, each row ended with CR LF.
    void WriteList(std::initializer_list<ListRow> rows) const { WriteListText(ListText(rows)); }
    static std::string ListText(std::initializer_list<ListRow> rows);
    void WriteListText(std::string_view text) const;
    /// The effect and the settings of the assembly whose files have this base name.
    void WriteEffect(std::string_view file, const V3DGFXEx& effect) const;
    void WriteSettings(std::string_view file, std::string_view text) const;

    /// Reads the list into the library's assembly cache.
    bool InitCache() const;
};

/// A settings file's text as it lies in the program folder.
std::string SettingsBytes(std::string_view text);

/// Where the assembly files lie in the program folder, in GBK: `AssemblyPath("效果.txt")`.
std::string AssemblyPath(std::string_view file);

/// An effect of one particle system of point particles with its emitter settings and one key point.
std::unique_ptr<V3DGFXEx> MakeSparkEffect(std::string_view name, float rate = 50.0f, int lifeMs = 2000, int quota = -1);
