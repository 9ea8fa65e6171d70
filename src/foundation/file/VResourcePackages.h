#pragma once

/// A package of the program folder, "<name>.pck", which holds what lies below the folder of its name.
struct VResourcePackage {
    const char* szName;
    bool bScrambled;
};

/// In the order in which the editor opens them.
inline constexpr VResourcePackage kResourcePackages[] = {
    {"configs", false}, {"gfx", true}, {"models", false}, {"sfx", false}, {"shaders", true}, {"script", false},
};
