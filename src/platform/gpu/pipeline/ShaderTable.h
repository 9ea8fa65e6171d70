#pragma once

#include "platform/gpu/Adapter.h"
#include "platform/gpu/pipeline/Shader.h"

#include <map>
#include <memory>
#include <mutex>

namespace gpu {

/// A device's shaders by handle, translated but not compiled. Any thread may use it.
class ShaderTable {
public:
    // 0 when the tokens or the declaration are not valid.
    ShaderHandle AddVertexShader(std::span<const VertexElement> declaration, std::span<const std::uint32_t> tokens);
    ShaderHandle AddPixelShader(std::span<const std::uint32_t> tokens, ShaderLevel highest);

    std::shared_ptr<const VertexShader> FindVertexShader(ShaderHandle handle) const;
    std::shared_ptr<const PixelShader> FindPixelShader(ShaderHandle handle) const;

    bool Remove(ShaderHandle handle);

    /// The handles that were removed since the last call.
    std::vector<ShaderHandle> TakeRemoved();

private:
    struct Entry {
        std::shared_ptr<const VertexShader> vertex;
        std::shared_ptr<const PixelShader> pixel;
    };

    ShaderHandle Add(Entry entry);
    Entry Find(ShaderHandle handle) const;

    mutable std::mutex m_mutex;
    std::map<ShaderHandle, Entry> m_entries;
    std::vector<ShaderHandle> m_aRemoved;
    ShaderHandle m_nextHandle = 1;
};

} // namespace gpu
