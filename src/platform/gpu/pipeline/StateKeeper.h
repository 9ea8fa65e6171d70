/*
 * Keeps a device's settings apart from the code that draws with them. The public setters check
 * their arguments, store them in one PipelineState and log the aspects they touch, and the getters
 * answer from that state. A derived class supplies the ownership tests, hands ResetState the
 * targets to start from, and reads the outcome through GetState and GetChanges.
 */
#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/pipeline/Aspect.h"
#include "platform/gpu/pipeline/PipelineState.h"
#include "platform/gpu/pipeline/ShaderTable.h"

#include <unordered_map>

namespace gpu {

/// The half of a device that needs no graphics card: it checks and keeps what callers set, and logs what changed.
class StateKeeper : public Device {
public:
    Surface GetRenderTarget() const override { return m_state.colorTarget; }
    Surface GetDepthSurface() const override { return m_state.depthTarget; }
    bool SetRenderTarget(const Surface& color, const Surface& depth) override;
    bool SetViewport(const Viewport& viewport) override;
    Viewport GetViewport() const override { return m_state.viewport; }
    bool SetScissor(const std::optional<Rect>& area) override;

    bool SetRenderState(RenderState state, StateValue value) override;
    StateValue GetRenderState(RenderState state) const override;
    bool SetStageState(int stage, StageState state, StateValue value) override;
    StateValue GetStageState(int stage, StageState state) const override;
    bool SetTransform(Transform transform, const float* matrix) override;
    Matrix GetTransform(Transform transform) const override;
    bool SetClipPlane(int index, const Vector4& plane) override;
    Vector4 GetClipPlane(int index) const override;
    void SetMaterial(const Material& material) override;
    Material GetMaterial() const override { return m_state.material; }
    bool SetLight(std::uint32_t index, const Light& light) override;
    std::optional<Light> GetLight(std::uint32_t index) const override;
    void EnableLight(std::uint32_t index, bool enable) override;
    bool IsLightEnabled(std::uint32_t index) const override;

    bool SetTexture(int stage, Texture* texture) override;
    Texture* GetTexture(int stage) const override;
    bool SetStreamSource(int stream, Buffer* vertices, int stride) override;
    bool SetIndices(Buffer* indices, int baseVertex) override;

    ShaderHandle CreateVertexShader(std::span<const VertexElement> declaration,
                                    std::span<const std::uint32_t> tokens) override;
    ShaderHandle CreatePixelShader(std::span<const std::uint32_t> tokens) override;
    // A deleted shader that is bound stays bound: the state shares ownership of it and keeps its
    // handle until another is set.
    bool DeleteShader(ShaderHandle shader) override { return m_shaders.Remove(shader); }
    bool SetVertexShader(std::uint32_t handleOrFormatCode) override;
    // After a successful SetVertexShader this is the number it was given, be it a shader handle or
    // a vertex format code.
    std::uint32_t GetVertexShader() const override { return m_state.vertexShaderOrFormat; }
    bool SetPixelShader(ShaderHandle handle) override;
    ShaderHandle GetPixelShader() const override { return m_state.pixelShaderHandle; }
    bool SetVertexShaderConstants(int firstRegister, const void* data, int count) override;
    bool SetPixelShaderConstants(int firstRegister, const void* data, int count) override;
    Vector4 GetVertexShaderConstant(int index) const override;
    Vector4 GetPixelShaderConstant(int index) const override;

protected:
    // Whether this device made it, for this use.
    virtual bool Owns(const Texture& texture) const = 0;
    // SetStreamSource and SetIndices ask these two only about a buffer that is not null.
    virtual bool OwnsVertices(const Buffer& buffer) const = 0;
    virtual bool OwnsIndices(const Buffer& buffer) const = 0;

    bool OwnsAs(const Surface& surface, Usage usage) const;

    /// Returns everything to its default, with these as the target.
    void ResetState(const Surface& color, const Surface& depth);

    // Both views are read-only, so a derived class has to change the state through the setters or
    // ResetState.
    const PipelineState& GetState() const { return m_state; }
    const ChangeLog& GetChanges() const { return m_changes; }
    // Taking the handles uses them up, so the caller must deal with all of them now: the next call
    // returns only later removals.
    std::vector<ShaderHandle> TakeDeletedShaders() { return m_shaders.TakeRemoved(); }

private:
    // The body is in StateKeeper.cpp, so the template can be used only there.
    template <class T>
    void Change(T& field, const T& value, Aspect affected);
    // The reference points into m_declarationsByFormat and lasts as long as this object, since no
    // entry is erased.
    const VertexDeclaration& CachedDeclarationOf(std::uint32_t formatCode);
    void BindTarget(const Surface& color, const Surface& depth);
    // Both first and count are in whole registers, not in floats or bytes.
    bool SetConstants(std::span<Vector4> registers, int first, const void* data, int count, Aspect affected);

    PipelineState m_state;
    ChangeLog m_changes;
    ShaderTable m_shaders;
    // Gains an entry for each distinct format code that is tried, and ResetState does not empty
    // it.
    std::unordered_map<std::uint32_t, VertexDeclaration> m_declarationsByFormat;
};

} // namespace gpu
