/*
 * Draws skin meshes one node at a time, through vertex shaders or the fixed pipeline, as the
 * device's skin method decides once for the whole pass. The constructor notes the ambient colour,
 * the cull mode and the directional light, the draws then change them freely, and the destructor
 * puts them back, so the object has to outlive its last draw. Either path sets the lights first,
 * then the material, and then lets the mesh render itself. Textures go through UseTexture, which
 * remembers the current one.
 */
#include "skin/render/V3DSkinPass.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/DeviceScopes.h"
#include "engine/light/V3DLight.h"
#include "engine/shader/V3DVertexShader.h"
#include "engine/texture/V3DTexture.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/mesh/V3DSkinMeshBase.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/render/V3DSkinRegisters.h"

namespace {

using ColorMode = V3DSkinModel::ColorMode;
using Table = V3DSkinShaderTable;

/// A program reads a bone's byte divided by 255, and needs three times the byte; the hundredth survives rounding down.
constexpr float kBoneByteToRegister = 765.01f;
constexpr V3DCOLORVALUE kWhite{1, 1, 1, 1};

// The register count follows from the size of the type, four floats to a register: a matrix fills
// 4, a single vector 1. The type must consist of whole registers.
template <class Registers>
void SetConstants(V3DDevice& device, V3DSkinRegister first, const Registers& values)
{
    device.SetVertexShaderConstants(first, &values, sizeof(Registers) / sizeof(V3DVECTOR4));
}

/// What a vertex shader knows of a material under its lights.
void SetColorConstants(V3DDevice& device, const V3DMATERIALPARAM& lit)
{
    // The last component turns bone bytes into register offsets: byte 2 arrives as 2/255, and
    // times 765.01 that is about 6.0001, rounded down to 6.
    SetConstants(device, kSkinRegBase, V3DVECTOR4(1, lit.power, 0, kBoneByteToRegister));
    SetConstants(device, kSkinRegAmbient, lit.ambient + lit.emissive);
    SetConstants(device, kSkinRegDiffuse, lit.diffuse);
    SetConstants(device, kSkinRegSpecular, lit.specular);
}

/// The colour, with the mesh's opacity for its alpha when the mesh is transparent.
V3DCOLORVALUE Faded(V3DCOLORVALUE color, const V3DSkinPass::Node& node)
{
    // A transparency of 0.25 gives alpha 0.75. At 0 the colour keeps the alpha it came with.
    if (node.pItem->fTransparent > 0)
        color.a = 1 - node.pItem->fTransparent;
    return color;
}

// Morph meshes have a shader for each number of drawn channels, counted up from a base slot: two
// channels on a morphing skin give kMorphSkinSlot + 2.
int ShaderSlotOf(const V3DSkinMeshBase& mesh)
{
    const int channels = mesh.GetDrawnChannelNum();
    switch (mesh.GetClassID()) {
    case V3DClassID::RigidMesh: return Table::kRigidSlot;
    case V3DClassID::MorphSkinMesh: return Table::kMorphSkinSlot + channels;
    case V3DClassID::MorphRigidMesh: return Table::kMorphRigidSlot + channels;
    default: return Table::kSkinSlot;
    }
}

} // namespace

V3DSkinPass::V3DSkinPass(V3DDevice& device, V3DSkinMan& skinMan, V3DViewport& viewport)
    : m_device(device), m_skinMan(skinMan), m_viewport(viewport), m_clSavedAmbient(device.GetAmbientColor()),
      m_savedCull(device.GetFaceCull()), m_bVertexShaders(device.GetSkinMethod() == V3DSkinMethod::VertexShader),
      m_bClipPlaneOn(device.GetDeviceRenderState(gpu::RenderState::ClipPlaneEnable).As<int>() == 1)
{
    m_defaultMaterial.Init(&device);
    device.ClearTexture(0);
    if (const V3DLight* pLight = skinMan.GetDirLight())
        m_savedDirLight = pLight->GetLightParam();
    if (V3DLight* pLight = skinMan.GetPointLight())
        pLight->TurnOn();

    if (m_bVertexShaders) {
        const V3DCameraBase& camera = *viewport.GetCamera();
        // Depends on the camera alone, so it is set once for the pass; the view is already part of
        // the bone matrices.
        SetConstants(device, kSkinRegProjection,
                     V3DTransposeMatrix(camera.GetProjectionTM() * camera.GetPostProjectionTM()));
        SetConstants(device, kSkinRegViewDirection, V3DVECTOR4(g_vAxisZ, 0));
    }
}

V3DSkinPass::~V3DSkinPass()
{
    // Must run while the device is still in use by the pass, so that the last texture is taken off
    // its stage.
    UseTexture(nullptr);
    if (m_bVertexShaders)
        m_device.ClearVertexShader();
    // The bound is inclusive: stream 0 and one more for each morph channel.
    for (int stream = 0; stream <= Table::kMorphChannels; ++stream)
        m_device.ClearStreamSource(stream);

    m_device.SetAmbient(m_clSavedAmbient);
    if (V3DLight* pLight = m_skinMan.GetDirLight())
        pLight->SetLightParam(m_savedDirLight);
    if (V3DLight* pLight = m_skinMan.GetPointLight())
        pLight->TurnOff();
    m_device.SetFaceCull(m_savedCull);
}

void V3DSkinPass::UseTexture(V3DTexture* pTexture)
{
    if (pTexture == m_pTexture)
        return;
    // The old texture is taken off before the new one is put on; the other way round, the clearing
    // would remove the new one. The pointer is not owned, so a texture has to live until another
    // replaces it.
    if (m_pTexture) {
        m_pTexture->Disappear(0);
        m_device.ClearTexture(0);
    }
    m_pTexture = pTexture;
    if (m_pTexture)
        m_pTexture->Appear(0);
}

void V3DSkinPass::Draw(const Node& node, bool bDefaultMaterial)
{
    if (m_bVertexShaders)
        DrawWithVertexShader(node, bDefaultMaterial);
    else
        DrawWithFixedPipeline(node, bDefaultMaterial);
}

// The reference points into the mesh or to this pass's own default, so callers that change the
// material take a copy first.
const V3DMaterial& V3DSkinPass::MeshMaterialOf(const Node& node) const
{
    const V3DMaterial* pMaterial = node.Mesh().GetMaterial(node.pSkin);
    return pMaterial ? *pMaterial : m_defaultMaterial;
}

void V3DSkinPass::SetTwoSided(bool bTwoSided)
{
    // One-sided means the cull mode found when the pass began, not a fixed one.
    m_device.SetFaceCull(bTwoSided ? gpu::Cull::None : m_savedCull);
}

// The fixed pipeline

void V3DSkinPass::DrawWithFixedPipeline(const Node& node, bool bDefaultMaterial)
{
    node.pModel->ApplyLightInfo(m_skinMan.GetDirLight(), m_skinMan.GetPointLight());
    if (bDefaultMaterial)
        ApplyDefaultMaterial(node);
    else
        ApplyMaterial(node);
    node.Mesh().Render(&m_viewport, node.pModel, node.pSkin);
}

void V3DSkinPass::ApplyMaterial(const Node& node)
{
    const V3DSkinModel& model = *node.pModel;
    const bool tinted = model.GetColorMode() == ColorMode::Tinted;
    const bool ofMesh = tinted || model.GetColorMode() == ColorMode::MeshMaterial;

    // A copy, since the tint and the extra emission belong to this model, while the mesh's
    // material may serve others.
    V3DMaterial material = ofMesh ? MeshMaterialOf(node) : model.GetMaterial();
    // The scaling covers both cases: a tint with its alpha faded, or plain white that changes only
    // the opacity.
    if (tinted || node.pItem->fTransparent > 0)
        material.ScaleColors(Faded(tinted ? model.GetColor() : kWhite, node), true);

    V3DMATERIALPARAM param = material.GetMaterialParam();
    param.emissive += model.GetExtraEmissive();
    material.SetMaterialParam(param);
    material.Appear();
    // The mesh decides this even when the colours come from the model's material.
    SetTwoSided(MeshMaterialOf(node).Is2Sided());
}

void V3DSkinPass::ApplyDefaultMaterial(const Node& node)
{
    V3DMATERIALPARAM param = V3DMaterial::kDefault;
    param.diffuse = Faded(param.diffuse, node);

    V3DMaterial material;
    material.Init(&m_device, param);
    material.Appear();
}

// Vertex shaders

V3DVertexShader* V3DSkinPass::SelectVertexShader(const Node& node) const
{
    const int set = Table::SetFor(node.pModel->IsSpecularEnabled(), node.pModel->GetLightInfo().bPtLight);
    return m_skinMan.GetVertexShader(set, ShaderSlotOf(node.Mesh()));
}

void V3DSkinPass::DrawWithVertexShader(const Node& node, bool bDefaultMaterial)
{
    V3DVertexShader* pShader = SelectVertexShader(node);
    // Without a shader for this combination of lighting and mesh the node is left undrawn.
    if (!pShader)
        return;

    // Declared out here so that the plane stays in force until the mesh has been rendered.
    std::optional<ScopedClipSpacePlane> clipPlane;
    if (m_bClipPlaneOn)
        clipPlane.emplace(m_device, m_viewport.GetCamera()->GetVPTM());

    pShader->Appear();
    // Must precede the material: with the point light off it blackens two registers, which
    // ApplyVSMaterial then leaves alone and ApplyDefaultVSMaterial overwrites.
    node.pModel->SetLightVSConsts(&m_viewport);
    if (bDefaultMaterial)
        ApplyDefaultVSMaterial(node);
    else
        ApplyVSMaterial(node);
    node.Mesh().Render(&m_viewport, node.pModel, node.pSkin);
}

void V3DSkinPass::ApplyVSMaterial(const Node& node)
{
    const V3DSkinModel& model = *node.pModel;
    V3DMaterial material =
        model.GetColorMode() == ColorMode::ModelMaterial ? model.GetMaterial() : MeshMaterialOf(node);
    if (model.GetColorMode() == ColorMode::Tinted)
        material.ScaleColors(model.GetColor(), true);

    const V3DMATERIALPARAM& param = material.GetMaterialParam();
    const V3DSkinModel::LIGHTINFO& light = model.GetLightInfo();
    // The shader receives products of material and light: diffuse 0.8 under a light of 0.5 is sent
    // as 0.4. Fading comes after the product, so for a transparent mesh the light's alpha has no
    // say in the opacity.
    SetColorConstants(m_device, {.diffuse = Faded(param.diffuse * light.colDirDiff, node),
                                 .ambient = param.ambient * light.colAmbient,
                                 .specular = param.specular * light.colDirSpec,
                                 .emissive = param.emissive + model.GetExtraEmissive(),
                                 .power = param.power});
    if (light.bPtLight) {
        SetConstants(m_device, kSkinRegPointAmbient, param.ambient * light.colPtAmb);
        // The zero clears the alpha, so the point light's diffuse carries no opacity of its own.
        SetConstants(m_device, kSkinRegPointDiffuse, param.diffuse * light.colPtDiff * V3DCOLORVALUE(1, 1, 1, 0));
    }
    SetTwoSided(material.Is2Sided());
}

void V3DSkinPass::ApplyDefaultVSMaterial(const Node& node)
{
    V3DMATERIALPARAM param = V3DMaterial::kDefault;
    SetConstants(m_device, kSkinRegPointAmbient, param.ambient);
    SetConstants(m_device, kSkinRegPointDiffuse, param.diffuse);
    // Faded only after the point light's diffuse has been sent, so that register keeps the default
    // alpha.
    param.diffuse = Faded(param.diffuse, node);
    SetColorConstants(m_device, param);
    SetTwoSided(true);
}
