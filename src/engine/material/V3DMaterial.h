#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DColor.h"

class Record;
class V3DDevice;
class VFile;

/// How a surface answers the device's lights: gpu::Material in the engine's own colours.
struct V3DMATERIALPARAM {
    V3DCOLORVALUE diffuse;
    V3DCOLORVALUE ambient;
    V3DCOLORVALUE specular;
    V3DCOLORVALUE emissive;
    float power = 0;

    friend bool operator==(const V3DMATERIALPARAM&, const V3DMATERIALPARAM&) = default;
};

/// The material of a mesh. A copy has everything but the name.
class V3DMaterial : public V3DObject {
public:
    /// White, without highlight or glow.
    static constexpr V3DMATERIALPARAM kDefault{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {}, 0};

    V3DMaterial() = default;
    V3DMaterial(const V3DMaterial& other) : V3DObject() { *this = other; }
    V3DMaterial& operator=(const V3DMaterial& other);

    /// One-sided and opaque; the power is held within -128 to 128.
    bool Init(V3DDevice* pDevice, const V3DMATERIALPARAM& param = kDefault);
    bool Release();

    /// In the form that the file's tag gives. A binary record that the end of the file cuts short keeps what it has,
    /// and loads.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    /// As a part of a larger record, in its form.
    bool Load(V3DDevice* pDevice, Record& record);

    /// A two-sided material leaves culling off.
    bool Appear() const;

    void ScaleColors(const V3DCOLORVALUE& color, bool bClamp);

    const V3DMATERIALPARAM& GetMaterialParam() const { return m_param; }
    void SetMaterialParam(const V3DMATERIALPARAM& param) { m_param = param; }
    bool Is2Sided() const { return m_b2Sided; }
    void Set2Sided(bool b2Sided) { m_b2Sided = b2Sided; }

    /// A mesh with such a material is drawn with the transparent ones.
    bool IsAlphaMaterial() const { return m_bAlpha; }
    void SetAlphaMaterial(bool bAlpha) { m_bAlpha = bAlpha; }

    /// Whether both draw alike.
    bool operator==(const V3DMaterial& other) const { return m_param == other.m_param && m_b2Sided == other.m_b2Sided; }

private:
    V3DMATERIALPARAM m_param;
    bool m_b2Sided = false;
    bool m_bAlpha = false;
    V3DDevice* m_pDevice = nullptr;
};
