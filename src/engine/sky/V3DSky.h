#pragma once

#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DMatrix.h"

#include <vector>

class V3DCamera;

/// The base of the skies: a cap, a surround that is drawn once for each half, and drifting clouds, all around the
/// camera and behind everything else. A derived class sets the device and fills in the layers and textures.
class V3DSky : public V3DObject {
public:
    virtual bool Release();

    /// Ends with depth test, depth writes and lighting on, and the default blend.
    virtual bool Render();

    /// Moves the clouds by one step.
    virtual bool TickAnimation();

    /// Ignored for null, and before the sky has a device.
    virtual bool SetCamera(V3DCamera* pCamera);

protected:
    /// Triangles around the origin, which the stream draws from these arrays again after a device reset.
    struct Layer {
        bool Create(V3DDevice* pDevice);
        void Release();

        std::vector<V3DLVERTEX> aVertices;
        std::vector<std::uint16_t> aIndices;
        V3DStream stream;
    };

    /// The translation to the eye; for a mirror camera, to the eye's image.
    V3DMATRIX4 EyeMatrix() const;

    V3DDevice* m_pDevice = nullptr;
    V3DCamera* m_pCamera = nullptr;

    Layer m_cap;
    Layer m_surround;
    Layer m_clouds;
    V3DTexturePtr m_pCapTexture;
    V3DTexturePtr m_pFrontTexture;
    V3DTexturePtr m_pBackTexture;
    V3DTexturePtr m_pCloudTexture;

private:
    bool DrawLayer(Layer& layer, V3DTexture* pTexture, const V3DMATRIX4& world);
    bool DrawDome(const V3DMATRIX4& world);
};
