#pragma once

#include "engine/shader/V3DShaderStage.h"

#include <optional>
#include <span>
#include <string>

class VScriptFile;

/// Reads the values that follow a keyword of a shader script. Each read is false when the line has ended or holds
/// something else.
class V3DScriptLine {
public:
    explicit V3DScriptLine(VScriptFile& script) : m_script(script) {}

    bool Read(std::string& text);
    bool Read(int& number);
    bool Read(float& number);
    bool Read(bool& flag);
    bool Read(std::span<float> numbers);
    bool Read(gpu::Compare& function);
    bool Read(gpu::Cull& mode);
    bool Read(gpu::Blend& factor);
    bool Read(gpu::TextureFilter& filter);
    bool Read(gpu::TextureAddress& address);
    bool Read(gpu::TextureOp& op);
    bool Read(V3DStageTexture& kind);
    bool Read(V3DWave& wave);
    bool Read(V3DShaderStage::Transform& transform);
    /// A source, and perhaps one of its two modifiers.
    bool Read(gpu::TextureArg& argument);
    bool ReadResultArg(std::optional<gpu::TextureArg>& argument);
    /// A set of coordinates, and perhaps what they are generated from.
    bool ReadCoordIndex(std::optional<std::uint32_t>& index);

    /// Sets the property only when its values are sound.
    template <class Value>
    bool Read(std::optional<Value>& property)
    {
        Value value{};
        if (!Read(value))
            return false;
        property = value;
        return true;
    }

private:
    template <class Value, std::size_t Count>
    bool ReadName(const std::string_view (&names)[Count], Value first, Value& value);

    VScriptFile& m_script;
};
