#pragma once

#include "support/TBFWEditorLib/AssemblyTest.h"
#include "support/gfx/GfxTest.h"

/// An engine with the effect manager, and an assembly of each kind in the list: "B" (0, Simple), "Star" (1000,
/// Component), "Words" (2000, Text) and "Rise" (3000, Lanch), which rises 20 units in 1.5 s. Every element of their
/// effects starts 250 ms after the effect and plays until it is stopped.
class FireworkTest : public AssemblyTest {
public:
    static constexpr std::uint32_t kElementStartMs = 250;

protected:
    static constexpr int kSimpleID = 0;
    static constexpr int kComponentID = 1000;
    static constexpr int kTextID = 2000;
    static constexpr int kLanchID = 3000;

    FireworkTest();
    ~FireworkTest() override;

    /// Replaces the launch assembly's settings.
    void WriteLaunch(std::string_view settings) const;
    /// Replaces the text assembly's effect by one whose "Text" element is of the type.
    void WriteTextEffect(GfxElementType type) const;

    GfxRig m_rig{m_folder};
};

/// The settings of a launch that rises so far in so many seconds.
std::string LaunchSettings(std::string_view riseTime, std::string_view riseDistance);
