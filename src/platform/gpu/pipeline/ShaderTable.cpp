/*
 * Keeps translated shaders under numeric handles, with a mutex around the table. The two public
 * Add methods decode, check and translate before Add takes the lock, so it is held only for the
 * insertion. An entry has one of its two pointers set, according to the kind of shader. Remove
 * also queues the handle, and TakeRemoved hands over that queue and empties it.
 */
#include "platform/gpu/pipeline/ShaderTable.h"

#include "platform/gpu/ScopedFault.h"

#include <algorithm>
#include <utility>

namespace gpu {
namespace {

// Adding 2 leaves the lowest bit of a handle the same as in the one before.
constexpr ShaderHandle kHandleStep = 2;

bool IsValid(const VertexElement& element)
{
    return element.stream >= 0 && element.stream < kMaxStreams && element.input >= 0 && element.input < kInputCount
           && element.type <= ElementType::Bytes;
}

ShaderHandle Refuse()
{
    Fail(Error::InvalidCall);
    return 0;
}

} // namespace

ShaderHandle ShaderTable::AddVertexShader(std::span<const VertexElement> declaration,
                                          std::span<const std::uint32_t> tokens)
{
    const std::optional<assembly::ShaderCode> code = assembly::DecodeShader(tokens);
    // The empty result is tested first, since the checks after it look inside code.
    if (!code || code->version.IsPixel() || !std::ranges::all_of(declaration, IsValid))
        return Refuse();

    VertexShader shader{{declaration.begin(), declaration.end()}, assembly::TranslateVertexShader(*code)};
    return Add({std::make_shared<VertexShader>(std::move(shader)), nullptr});
}

ShaderHandle ShaderTable::AddPixelShader(std::span<const std::uint32_t> tokens, ShaderLevel highest)
{
    const std::optional<assembly::ShaderCode> code = assembly::DecodeShader(tokens);
    if (!code || !code->version.IsPixel() || ShaderLevel{code->version.major, code->version.minor} > highest)
        return Refuse();
    return Add({nullptr, std::make_shared<PixelShader>(PixelShader{assembly::TranslatePixelShader(*code)})});
}

std::shared_ptr<const VertexShader> ShaderTable::FindVertexShader(ShaderHandle handle) const
{
    // A pixel shader's handle gives null here too, because its entry has no vertex half.
    return Find(handle).vertex;
}

std::shared_ptr<const PixelShader> ShaderTable::FindPixelShader(ShaderHandle handle) const
{
    return Find(handle).pixel;
}

bool ShaderTable::Remove(ShaderHandle handle)
{
    const std::lock_guard lock(m_mutex);
    // A second removal fails here, so it does not queue the handle twice.
    if (m_entries.erase(handle) == 0)
        return Fail(Error::InvalidCall);
    m_aRemoved.push_back(handle);
    return true;
}

std::vector<ShaderHandle> ShaderTable::TakeRemoved()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_aRemoved, {});
}

ShaderHandle ShaderTable::Add(Entry entry)
{
    // A strike stores nothing and uses up no handle.
    if (ScopedFault::Strikes(Operation::CreateShader))
        return 0;

    const std::lock_guard lock(m_mutex);
    m_entries.emplace(m_nextHandle, std::move(entry));
    return std::exchange(m_nextHandle, m_nextHandle + kHandleStep);
}

ShaderTable::Entry ShaderTable::Find(ShaderHandle handle) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(handle);
    // The copy shares ownership, so a shader found here outlives a Remove on another thread.
    return found == m_entries.end() ? Entry{} : found->second;
}

} // namespace gpu
