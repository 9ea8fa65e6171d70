#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gpu {

struct AssembledShader {
    std::vector<std::uint32_t> tokens; ///< empty when the text is refused
    int errorLine = 0;                 ///< counted from 1
    std::string error;

    explicit operator bool() const { return !tokens.empty(); }
};

/// Assembles a vertex shader 1.1 or a pixel shader 1.1 to 1.4. The text is blind to case, begins with its version
/// ("vs.1.1", "ps_1_4"), and has one instruction a line; comments are those of C++, or follow a semicolon.
AssembledShader AssembleShader(std::string_view text);

} // namespace gpu
