/*
 * Loads an ornament's model with its collision brushes, then fades, hides and renders it. A file
 * holds an optional tag and hidden flag, the model, and after it the index lists and the brushes,
 * which may be absent. Loading first releases what was there, and a faulty model or brush releases
 * everything again.
 */
#include "scene/collision/CHCLitModelObject.h"

#include "engine/device/V3DDevice.h"
#include "foundation/file/VFileImage.h"
#include "foundation/record/Record.h"
#include "scene/collision/ConvexHullData.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kTag = 0x80000001;
constexpr std::size_t kIndexBytes = 4;
/// The least that a stored brush takes: its box, flags and plane count.
constexpr std::size_t kBrushBytes = 56;
constexpr int kOpaque = 255;

} // namespace

bool CHCLitModelObject::Load(V3DDevice* pDevice, const char* szPath)
{
    VFileImage file;
    if (!file.Open(szPath, VFOPEN_READ)) {
        Release();
        return false;
    }
    const bool bLoaded = Load(pDevice, file);
    file.Close();
    return bLoaded;
}

bool CHCLitModelObject::Load(V3DDevice* pDevice, VFile& file)
{
    Release();
    m_pDevice = pDevice;

    // Older files begin with the model itself.
    BinaryReader record(file);
    bool bHidden = false;
    // Without the tag these four bytes belong to the model, so the file steps back over them.
    if (record.Get<std::uint32_t>() == kTag)
        record.Value(bHidden);
    else if (record.Ok())
        file.Seek(-4, VFSeek::Current);
    if (!record.Ok())
        return false;

    m_pLitModel = std::make_unique<V3DLitModel>();
    if (!m_pLitModel->Load(pDevice, &file)) {
        Release();
        return false;
    }
    m_pLitModel->NormalizeTransforms();

    // A model without brushes may end here; it is shown whatever its flag says.
    if (record.AtEnd())
        return true;
    if (!ReadBrushes(file)) {
        Release();
        return false;
    }
    // Must follow the reading of the brushes, since it writes the flag into each of them.
    SetHidden(bHidden);
    // Adds no time but sets the alpha to 0, the start of the fade.
    FadeIn(0);
    return true;
}

bool CHCLitModelObject::ReadBrushes(VFile& file)
{
    BinaryReader record(file);
    // Each brush is reckoned at no less than 4 + 56 = 60 bytes, its index list included. All the
    // lists come before the first brush.
    const std::size_t count = record.Count("", 0, kIndexBytes + kBrushBytes);
    record.Items(m_aIndexLists, static_cast<std::int64_t>(count), [&](std::vector<std::uint32_t>& list) {
        record.Items(list, static_cast<std::int64_t>(record.Count("", 0, kIndexBytes)));
    });
    for (std::size_t i = 0; i < count && record.Ok(); ++i) {
        auto pBrush = std::make_unique<ConvexBrush>();
        if (record.Check(pBrush->Load(&file), "a brush is faulty"))
            m_aBrushes.push_back(std::move(pBrush));
    }
    return record.Ok();
}

void CHCLitModelObject::Release()
{
    m_aIndexLists.clear();
    m_aBrushes.clear();
    if (m_pLitModel)
        m_pLitModel->Release();
    m_pLitModel.reset();
    m_bHidden = false;
    m_dwFadeTime = 0;
}

bool CHCLitModelObject::Render(V3DViewport* pViewport, bool /*bFlag*/)
{
    if (m_pLitModel)
        m_pLitModel->Render(pViewport);
    return true;
}

bool CHCLitModelObject::FadeIn(std::uint32_t dwDeltaTime)
{
    constexpr int kShaderMajor = 1;
    constexpr int kShaderMinor = 1;
    if (m_pDevice && !m_pDevice->TestPixelShaderVersion(kShaderMajor, kShaderMinor))
        return true;
    // Tested before the time is added, so that the call that passes the end still sets the full
    // alpha: from 1990 ms a step of 30 gives 2020 * 255 / 2000 = 257, cut to 255. The next call
    // leaves the meshes alone.
    const bool bFading = m_dwFadeTime <= kFadeTime;
    m_dwFadeTime += dwDeltaTime;
    if (!bFading || !m_pLitModel)
        return true;

    const auto alpha =
        static_cast<int>(std::min<std::uint64_t>(kOpaque, std::uint64_t{m_dwFadeTime} * kOpaque / kFadeTime));
    for (const auto& pMesh : m_pLitModel->GetMeshes())
        pMesh->SetAlpha(alpha);
    return true;
}

bool CHCLitModelObject::SetHidden(bool bHidden)
{
    if (bHidden == m_bHidden)
        return true;
    m_bHidden = bHidden;
    for (const auto& pBrush : m_aBrushes) {
        const std::uint32_t flags = pBrush->GetFlags();
        // Only the ray flag changes, so hiding does not make box traces skip the brushes. Showing
        // the model again clears SkipRays even on a brush that was loaded with it.
        pBrush->SetFlags(bHidden ? flags | ConvexHullData::SkipRays : flags & ~ConvexHullData::SkipRays);
    }
    if (m_pLitModel)
        m_pLitModel->SetVisibility(!bHidden);
    return true;
}

V3DAABB CHCLitModelObject::GetAABB() const
{
    return m_pLitModel ? m_pLitModel->GetAABB() : V3DAABB{};
}
