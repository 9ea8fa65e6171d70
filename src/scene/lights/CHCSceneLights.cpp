/*
 * Finds the light that falls on a point of the stage, by sorting point lights into a square grid
 * of cells around the camera. Load reads the stage's lights. Update moves the window once the
 * camera has gone a cell's length, files those lights by index into the cells their boxes touch,
 * and files copies of the effect lights afresh. GetNearestLight works from the cells as the last
 * Update left them, and UpdateSkinModelLight puts its answer into a model's light info beside the
 * sun and the ambient light.
 */
#include "scene/lights/CHCSceneLights.h"

#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLight.h"
#include "foundation/file/VFileImage.h"
#include "foundation/math/VRounding.h"
#include "foundation/record/Record.h"
#include "foundation/text/VString.h"
#include "gfx/resources/GfxResMan.h"
#include "scene/world/CHCSceneHost.h"
#include "scene/world/SceneLog.h"
#include "skin/model/V3DSkinModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Serves as a last centre far off the stage, so that the first Update moves the window, and as the
// distance that the first light of a lookup has to beat.
constexpr float kFarAway = 99999.8984375f;
constexpr float kWindowHeight = 800;
// Three floats of position, one of range, three of attenuation, eight of colours, twelve of the
// box, and the flags: 28 values of four bytes.
constexpr std::size_t kLightBytes = 112;
constexpr float kEffectLightRange = 10;
constexpr V3DVECTOR3 kLookupAtten(0, 0.4f, 0);

V3DAABB EmptyWindow()
{
    V3DAABB box;
    box.Clear();
    return box;
}

V3DCOLORVALUE Scaled(const V3DCOLORVALUE& color, float factor)
{
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

} // namespace

CHCSceneLights::CHCSceneLights() : m_window(EmptyWindow()), m_vLastCentre(-kFarAway) {}

bool CHCSceneLights::Init(V3DDevice* pDevice, float fCellSize, int iDimension, VLogFile* pLog)
{
    // Written so that a cell size that is not a number fails as well.
    if (!(fCellSize > 0) || iDimension <= 0)
        return false;
    m_pDevice = pDevice;
    m_pLog = pLog;
    m_fCellSize = fCellSize;
    m_iDimension = iDimension;
    m_aCells.assign(static_cast<std::size_t>(iDimension) * iDimension, {});
    return true;
}

bool CHCSceneLights::Load(std::string_view path)
{
    m_aLights.clear();
    VFileImage file;
    if (!file.Open(path, VFOPEN_READ)) {
        SceneLog(m_pLog, "CHCSceneLights::Load(), failed to open file %s!", VString(path).c_str());
        return false;
    }

    BinaryReader record(file);
    const auto version = record.Get<std::uint32_t>();
    if (!record) {
        SceneLog(m_pLog, "CHCSceneLights::Load(), read file failed!");
        return false;
    }
    if (version != kFileVersion) {
        SceneLog(m_pLog, "CHCSceneLights::Load(), wrong version!");
        return false;
    }
    const auto count = record.Get<std::uint32_t>();
    if (!record) {
        SceneLog(m_pLog, "CHCSceneLights::Load(), read file failed!");
        return false;
    }
    if (!record.CheckCount(count, kLightBytes) || !record.Items(m_aLights, count)) {
        m_aLights.clear();
        SceneLog(m_pLog, "CHCSceneLights::Load(), read file part 2 failed!");
        return false;
    }
    return true;
}

// The cells' indices go together with the lights they point into, and the far last centre makes
// the next Update fill the cells again.
void CHCSceneLights::Release()
{
    m_aLights.clear();
    for (Cell& cell : m_aCells)
        cell = {};
    m_window = EmptyWindow();
    m_vLastCentre = V3DVECTOR3(-kFarAway);
}

void CHCSceneLights::Update(int /*iDeltaTime*/, float fLightFactor, const V3DVECTOR3& vCameraPos)
{
    m_fLightFactor = fLightFactor;
    if (m_aCells.empty())
        return;
    // Height does not count, as the cells lie along x and z. With cells of 10, a window centred on
    // x 100 stays until the camera reaches 90 or 110.
    if (std::fabs(vCameraPos.x - m_vLastCentre.x) >= m_fCellSize
        || std::fabs(vCameraPos.z - m_vLastCentre.z) >= m_fCellSize)
        MoveWindow(vCameraPos);
    // Comes after the move, since the cells are counted from the window's edges.
    TakeEffectLights();
}

void CHCSceneLights::MoveWindow(const V3DVECTOR3& vCameraPos)
{
    m_vLastCentre = vCameraPos;
    const float h = m_fCellSize * static_cast<float>(m_iDimension) / 2;
    m_window = V3DAABB::FromMinsMaxs({vCameraPos.x - h, 0, vCameraPos.z - h},
                                     {vCameraPos.x + h, kWindowHeight, vCameraPos.z + h});

    for (Cell& cell : m_aCells)
        cell.aStatic.clear();
    for (std::size_t i = 0; i < m_aLights.size(); ++i) {
        const V3DAABB& box = m_aLights[i].box;
        // Without this test the clamping in CellsOf would file a light far outside into a cell at
        // the edge.
        if (!OverlapsWindow(box.Mins, box.Maxs))
            continue;
        const CellRange range = CellsOf(box.Mins, box.Maxs);
        for (int row = range.iFirstRow; row <= range.iLastRow; ++row) {
            for (int column = range.iFirstColumn; column <= range.iLastColumn; ++column)
                CellAt(column, row).aStatic.push_back(static_cast<int>(i));
        }
    }
}

void CHCSceneLights::TakeEffectLights()
{
    for (Cell& cell : m_aCells)
        cell.aEffect.clear();

    // The effects register again in their next frame.
    GetGfxResMan()->GetLightList().Drain([this](const GfxLightSource& source) {
        const V3DLIGHTPARAM& light = source.param;
        const V3DVECTOR3 vReach(light.range);
        if (!OverlapsWindow(light.position - vReach, light.position + vReach))
            return;
        const CellRange range = CellsOf(light.position - vReach, light.position + vReach);
        for (int row = range.iFirstRow; row <= range.iLastRow; ++row) {
            for (int column = range.iFirstColumn; column <= range.iLastColumn; ++column) {
                Cell& cell = CellAt(column, row);
                // The effects drained first take the places; a fourth is left out of this cell,
                // yet may still enter a neighbouring one.
                if (static_cast<int>(cell.aEffect.size()) < kMaxCellEffectLights)
                    cell.aEffect.push_back(light);
            }
        }
    });
}

bool CHCSceneLights::OverlapsWindow(const V3DVECTOR3& vMins, const V3DVECTOR3& vMaxs) const
{
    return vMins.x <= m_window.Maxs.x && vMaxs.x >= m_window.Mins.x && vMins.z <= m_window.Maxs.z
           && vMaxs.z >= m_window.Mins.z;
}

int CHCSceneLights::ClampedCell(float fOffset) const
{
    // The far edge itself gives one cell too many: with four cells of 10, offset 40 divides to 4
    // and is held at 3.
    return std::clamp(TruncateToInt(fOffset / m_fCellSize), 0, m_iDimension - 1);
}

// With four cells of 10 and the camera at 100 on x and z, the window runs from 80 to 120. A box
// from 85 to 97 on both axes gets columns 0 to 1, and rows 2 to 3, as 120 - 97 = 23 and 120 - 85 =
// 35.
CHCSceneLights::CellRange CHCSceneLights::CellsOf(const V3DVECTOR3& vMins, const V3DVECTOR3& vMaxs) const
{
    // Rows count from the far edge of the window, at the largest z.
    return {.iFirstColumn = ClampedCell(vMins.x - m_window.Mins.x),
            .iLastColumn = ClampedCell(vMaxs.x - m_window.Mins.x),
            .iFirstRow = ClampedCell(m_window.Maxs.z - vMaxs.z),
            .iLastRow = ClampedCell(m_window.Maxs.z - vMins.z)};
}

bool CHCSceneLights::GetNearestLight(const V3DVECTOR3& vPos, CHCSceneLight& light) const
{
    light = {};
    for (int axis = 0; axis < 3; ++axis) {
        // Height counts here, unlike in the sorting: a point below 0 or above kWindowHeight gets
        // no light.
        if (!(vPos[axis] >= m_window.Mins[axis] && vPos[axis] <= m_window.Maxs[axis]))
            return false;
    }
    const Cell& cell =
        m_aCells[ClampedCell(vPos.x - m_window.Mins.x) + m_iDimension * ClampedCell(m_window.Maxs.z - vPos.z)];
    if (cell.aStatic.empty() && cell.aEffect.empty())
        return false;

    float fBest = kFarAway;
    for (const int index : cell.aStatic) {
        const float fDistance = (m_aLights[index].vPos - vPos).Magnitude();
        if (fDistance < fBest) {
            light = m_aLights[index];
            fBest = fDistance;
        }
    }
    light.vAtten = kLookupAtten;
    // Only the stage's light is scaled with the day, before the effects are weighed, so an effect
    // that wins keeps its own strength.
    if (light.dwFlags & CHCSceneLight::kFollowsDayLight) {
        light.colAmbient = Scaled(light.colAmbient, m_fLightFactor);
        light.colDiffuse = Scaled(light.colDiffuse, m_fLightFactor);
    }

    // An effect's colours change places on the way, and count double.
    for (const V3DLIGHTPARAM& effect : cell.aEffect) {
        const float fDistance = (effect.position - vPos).Magnitude();
        if (fDistance < fBest) {
            light.vPos = effect.position;
            light.fRange = kEffectLightRange;
            light.vAtten = kLookupAtten;
            // Alpha serves as strength here: a red of 0.3 with alpha 0.5 stays 0.3, and with alpha
            // 1 becomes 0.6.
            light.colAmbient = Scaled(effect.diffuse, 2 * effect.diffuse.a);
            light.colDiffuse = Scaled(effect.ambient, 2 * effect.ambient.a);
            fBest = fDistance;
        }
    }
    light.colAmbient.a = 1;
    light.colDiffuse.a = 1;
    return true;
}

void UpdateSkinModelLight(V3DSkinModel& model, const CHCSceneHost& host, const CHCSceneLights* pLights)
{
    // Starts from the model's present values, so a missing device or sun leaves its part
    // unchanged.
    V3DSkinModel::LIGHTINFO info = model.GetLightInfo();
    if (const V3DDevice* pDevice = host.GetV3DDevice())
        info.colAmbient = pDevice->GetAmbientValue();
    if (const V3DLight* pSun = host.GetDirLight()) {
        info.vLightDir = pSun->GetLightParam().direction;
        info.colDirDiff = pSun->GetLightParam().diffuse;
    }
    if (pLights) {
        CHCSceneLight light;
        info.bPtLight = pLights->GetNearestLight(model.GetPos(), light);
        if (info.bPtLight) {
            info.vPtLightPos = light.vPos;
            info.fPtRange = light.fRange;
            info.vPtAtten = light.vAtten;
            info.colPtDiff = light.colDiffuse;
            info.colPtAmb = light.colAmbient;
        }
    }
    model.SetLightInfo(info);
}
