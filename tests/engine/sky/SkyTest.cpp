/*
 * Draws a sky made of flat squares and checks that it stays around the camera, paints its layers
 * in order, scrolls its clouds and puts the device states back when drawing fails. FlatSky fills
 * in the textures and layers that V3DSky renders.
 */
#include "engine/core/V3DConfig.h"
#include "engine/sky/V3DSky.h"
#include "engine/texture/V3DTextureMan.h"
#include "platform/gpu/ScopedFault.h"
#include "support/engine/MeshRig.h"

namespace {

constexpr V3DCOLOR kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

/// A wall ahead for the surround, and over its middle a patch of cap and a smaller one of cloud.
class FlatSky : public V3DSky {
public:
    explicit FlatSky(MeshRig& rig)
    {
        m_pDevice = &rig.Device();
        const auto paint = [&](const char* szName, V3DCOLOR color) {
            rig.WriteTexture(szName, color);
            return rig.engine.GetTextureMan()->Acquire(szName);
        };
        m_pCapTexture = paint("cap.bmp", kColorWhite);
        m_pFrontTexture = paint("front.bmp", kRed);
        m_pBackTexture = paint("back.bmp", kGreen);
        m_pCloudTexture = paint("cloud.bmp", kBlue);
        // The squares lie at the same distance and shrink from layer to layer, so a ring of the
        // earlier layer stays visible around the later one.
        Build(m_cap, 1);
        Build(m_surround, 0.2f);
        Build(m_clouds, 0.05f);
    }

    float CloudOffset() const { return m_clouds.aVertices[0].u; }

private:
    void Build(Layer& layer, float reach)
    {
        layer.aVertices = {{{-reach, reach, 1}}, {{reach, reach, 1}}, {{-reach, -reach, 1}}, {{reach, -reach, 1}}};
        layer.aIndices = {0, 1, 2, 2, 1, 3};
        EXPECT_TRUE(layer.Create(m_pDevice));
    }
};

TEST(Sky, FollowsTheCameraAndDrawsItsLayersInOrder)
{
    MeshRig rig;
    FlatSky sky(rig);
    sky.SetCamera(&rig.camera);
    rig.camera.SetPos({500, 40, -70});
    const auto show = [&] { return rig.Frame([&] { EXPECT_TRUE(sky.Render()); }); };

    const image::Picture ahead = show();
    EXPECT_THAT(ahead.At(2, 32), IsColor(kColorWhite));
    EXPECT_THAT(ahead.At(25, 32), IsColor(kRed));
    EXPECT_THAT(rig.Middle(ahead), IsColor(kBlue));

    g_pV3DConfig->m_bHighQualitySky = false;
    EXPECT_THAT(rig.Middle(show()), IsColor(kRed));
    // The surround's vertices lie at z = 1, yet looking along -z shows green: the layer is drawn
    // behind the camera too, with the back texture.
    rig.camera.SetDirAndUp(-g_vAxisZ, g_vAxisY);
    EXPECT_THAT(rig.Middle(show()), IsColor(kGreen));

    rig.engine.SetSky(&sky);
    for (int tick = 0; tick < 500; ++tick)
        rig.engine.TickAnimation();
    // 500 ticks of 0.0002 make 0.1; the clouds move on although the quality setting above keeps
    // them from being drawn.
    EXPECT_NEAR(sky.CloudOffset(), 0.1f, 1e-4f);

    const gpu::ScopedFault fault(gpu::Operation::Draw);
    // A failed draw must not leave the sky's own depth and address settings behind for whatever is
    // drawn next.
    EXPECT_FALSE(sky.Render());
    EXPECT_EQ(rig.Device().GetDeviceRenderState(gpu::RenderState::ZEnable), true);
    EXPECT_EQ(rig.Device().GetDeviceTextureStageState(0, gpu::StageState::AddressU), gpu::TextureAddress::Wrap);
}

} // namespace
