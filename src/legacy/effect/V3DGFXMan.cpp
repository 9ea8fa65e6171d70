/*
 * Loads effects, ticks and draws the running ones, and pools finished ones for reuse. A load takes
 * a pooled effect of the same name or parses a file image, then builds the effect's elements at
 * the requested place. A running effect stores its index in m_aRunning, so it can be unlisted
 * without a search. During a walk entries are blanked rather than erased, and CloseGaps later
 * removes them and renumbers the rest. An entry may also own its effect, when the owner wants it
 * to play on until it stops.
 */
#include "legacy/effect/V3DGFXMan.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/LoadScopes.h"
#include "foundation/record/Record.h"
#include "legacy/model/V3DModel.h"

#include <algorithm>

namespace {

constexpr char kFolder[] = "Gfx";
constexpr char kListFile[] = "gfxlist.txt";
constexpr std::uint32_t kOpenFlags = VFOPEN_READ | VFOPEN_TEXT;

/// Goes back to the first byte behind the tag.
void Rewind(VFileImage& image)
{
    // An image kept in memory is read again by later loads, and each has to start from the same
    // byte. Both tags are four bytes long.
    const bool bTagged = image.GetText().starts_with("MOXT") || image.GetText().starts_with("MOXB");
    image.Seek(bTagged ? 4 : 0, VFSeek::Start);
}

} // namespace

V3DGFXMan::V3DGFXMan() = default;

V3DGFXMan::~V3DGFXMan()
{
    Release();
}

bool V3DGFXMan::Init(V3DEngine* pEngine)
{
    m_pDevice = pEngine->GetV3DDevice();
    VFileImage list;
    // A missing list is only logged, since images are also loaded on demand. A listed file that
    // cannot be opened does make Init fail.
    if (list.Open(kFolder, kListFile, kOpenFlags))
        return Preload(list);
    V3DFail("V3DGFXMan::Init() Can not open %s", kListFile);
    return true;
}

bool V3DGFXMan::Preload(VFileImage& list)
{
    for (TextReader record(list); record.Ok() && !record.AtEnd();) {
        VString file;
        record.WholeLine(file);
        if (!file.IsEmpty() && !KeepFileImage(VFGetFullPathInFolder(kFolder, file)))
            return V3DFail("V3DGFXMan::Init() Can not open file [%s] to be a fileimage", file.c_str());
    }
    return true;
}

// Ending one effect can list, hand over or pool others.
void V3DGFXMan::BeforeRelease()
{
    // Freeing the pool runs destructors that may list further effects, so the whole round repeats
    // until the list stays empty.
    do {
        for (std::size_t place = 0; place < m_aRunning.size(); ++place)
            Retire(place);
        m_aRunning.clear();
        m_pool.Free();
    } while (!m_aRunning.empty());
}

void V3DGFXMan::Release()
{
    BeforeRelease();
    m_aFileImages.clear();
}

// Loading

VFileImage* V3DGFXMan::FindFileImage(std::string_view fullPath) const
{
    // Ignores case, unlike the pool, which looks names up exactly.
    const auto found = std::ranges::find_if(
        m_aFileImages, [&](const auto& pImage) { return os::EqualsNoCase(pImage->GetFullName(), fullPath); });
    return found != m_aFileImages.end() ? found->get() : nullptr;
}

VFileImage* V3DGFXMan::KeepFileImage(std::string_view fullPath)
{
    auto pImage = std::make_unique<VFileImage>();
    // The list holds pointers to images, so the one returned stays valid when the list grows.
    return pImage->Open(fullPath, kOpenFlags) ? m_aFileImages.emplace_back(std::move(pImage)).get() : nullptr;
}

VFileImage* V3DGFXMan::GetFileImage(const VString& fullPath)
{
    if (VFileImage* pImage = FindFileImage(fullPath)) {
        // An earlier load left the read position somewhere in the image.
        Rewind(*pImage);
        return pImage;
    }

    V3DFail("V3DGFXMan::LoadGFXFromFile() Can not find preloaded file image [%s], now try to load from file...",
            fullPath.c_str());
    VFileImage* pImage = KeepFileImage(fullPath);
    if (pImage)
        V3DFail("V3DGFXMan::LoadGFXFromFile(), Load a file image [%s] from file done!", fullPath.c_str());
    else
        V3DFail("V3DGFXMan::LoadGFXFromFile() Try to load a fileimage fail [%s]", fullPath.c_str());
    return pImage;
}

std::unique_ptr<V3DGraphicsFX> V3DGFXMan::ReadGFX(const VString& file, bool bLoadFromFile)
{
    auto pGFX = std::make_unique<V3DGraphicsFX>();
    // A server gets an empty effect and reads no file.
    if (V3DIsServer())
        return pGFX;

    const VString path = VFGetFullPathInFolder(kFolder, file);
    const ScopedFileVisit visit(path);
    if (!visit)
        return nullptr;

    VFileImage fresh;
    if (bLoadFromFile && !fresh.Open(path, kOpenFlags)) {
        V3DFail("V3DGFXMan::LoadGFXFromFile(), Can not open file %s to be a fileimage!", path.c_str());
        return nullptr;
    }
    // The fresh image lives only for this call and is not kept, so a later load without the flag
    // still uses the preloaded one.
    VFileImage* pImage = bLoadFromFile ? &fresh : GetFileImage(path);
    if (!pImage
        || !(pGFX->Load(m_pDevice, pImage) || V3DFail("V3DGFXMan::LoadGFXFromFile Call GraphicsFX::Load Fail!")))
        return nullptr;
    return pGFX;
}

std::unique_ptr<V3DGraphicsFX> V3DGFXMan::LoadGFXFromFile(std::string_view file, const Request& request)
{
    const VString name(file);
    // The pool comes first, so bLoadFromFile matters only when no effect of this name is waiting
    // there.
    std::unique_ptr<V3DGraphicsFX> pGFX = m_pool.Take(name);
    if (!pGFX)
        pGFX = ReadGFX(name, request.bLoadFromFile);
    if (!pGFX)
        return nullptr;
    // ReleaseGFX files the effect under this name, so it must be the one that Take looks up.
    pGFX->SetName(name);

    const bool bHooked = request.pModel && request.szParentFrame;
    const V3DFrame* pHook = bHooked ? request.pModel->FindChildFrame(request.szParentFrame) : nullptr;
    // A frame that was asked for but not found fails the load rather than placing the effect
    // without it. On either failure the effect is destroyed, even if it came from the pool.
    if (bHooked && !pHook)
        V3DFail("V3DGFXMan::LoadGFXFromFile() Can not find parent frame [%s]", request.szParentFrame);
    else if (!pGFX->CreateAllFX(request.pModel, pHook, request.bFollow, request.placement))
        V3DFail("V3DGFXMan::LoadGFXFromFile Call GraphicsFX::CreateAllFX Fail!");
    else
        return pGFX;
    return nullptr;
}

void V3DGFXMan::ReleaseGFX(std::unique_ptr<V3DGraphicsFX> pGFX)
{
    if (!pGFX)
        return;
    pGFX->Halt();
    pGFX->Detach();
    // Effects with such arrays are not pooled; they are destroyed when this function returns.
    if (!pGFX->HasPArrays()) {
        // Copied, because the name is needed in the same call that moves the effect away.
        const VString name = pGFX->GetName();
        m_pool.Add(name, std::move(pGFX));
    }
}

void V3DGFXMan::ReleaseWhenStopped(std::unique_ptr<V3DGraphicsFX> pGFX)
{
    // Nothing here ticks an unlisted effect, so waiting for it to stop would never end.
    if (!pGFX || !IsGFXListed(*pGFX))
        return ReleaseGFX(std::move(pGFX));
    pGFX->Detach();
    Listed& entry = m_aRunning[*pGFX->m_listPlace];
    // The list now owns the effect, and Retire releases it after it stops.
    entry.pHandedOver = std::move(pGFX);
}

// The running list

void V3DGFXMan::AddGFX(V3DGraphicsFX& gfx)
{
    if (V3DIsServer() || IsGFXListed(gfx))
        return;
    // The size before the append is the index that the new entry gets.
    gfx.m_listPlace = m_aRunning.size();
    m_aRunning.push_back({&gfx});
}

void V3DGFXMan::RemoveGFX(V3DGraphicsFX& gfx)
{
    // Clearing the place makes a second call harmless. The blank entry stays, so the indices that
    // other effects have stored remain right.
    if (const std::optional<std::size_t> place = std::exchange(gfx.m_listPlace, std::nullopt))
        m_aRunning[*place].pGFX = nullptr;
}

int V3DGFXMan::GetListedCount() const
{
    return static_cast<int>(std::ranges::count_if(m_aRunning, [](const Listed& entry) { return entry.pGFX; }));
}

void V3DGFXMan::Retire(std::size_t place)
{
    if (V3DGraphicsFX* pGFX = m_aRunning[place].pGFX)
        RemoveGFX(*pGFX);
    // For an effect that was not handed over this is null and does nothing, as its owner still has
    // it. Otherwise the entry is empty before ReleaseGFX runs, which may itself change the list.
    ReleaseGFX(std::move(m_aRunning[place].pHandedOver));
}

void V3DGFXMan::CloseGaps()
{
    // An unlisted effect that the list still owns is kept here until the next tick retires it.
    std::erase_if(m_aRunning, [](const Listed& entry) { return !entry.pGFX && !entry.pHandedOver; });
    for (std::size_t place = 0; place < m_aRunning.size(); ++place) {
        // If place 1 of 0, 1 and 2 was blanked, the effect from place 2 now has to know itself as
        // 1.
        if (m_aRunning[place].pGFX)
            m_aRunning[place].pGFX->m_listPlace = place;
    }
}

// By index, since a tick can list and unlist other effects.
bool V3DGFXMan::TickAnimation()
{
    // The size is read anew each time, so effects listed during this walk get their first tick in
    // it.
    for (std::size_t place = 0; place < m_aRunning.size(); ++place) {
        V3DGraphicsFX* pGFX = m_aRunning[place].pGFX;
        if (pGFX && !pGFX->TickAnimation())
            return false;
        // Blank entries go through Retire too, since one may still own an effect that was unlisted
        // before it stopped.
        if (!pGFX || pGFX->IsStopped())
            Retire(place);
    }
    CloseGaps();
    return true;
}

bool V3DGFXMan::Render(V3DViewport* pViewport, std::uint32_t renderFlags)
{
    return std::ranges::all_of(m_aRunning, [&](const Listed& entry) {
        V3DGraphicsFX* pGFX = entry.pGFX;
        // Blank, invisible and masked-out entries count as success; the first failed Render ends
        // the walk.
        return !pGFX || !pGFX->IsVisible() || (pGFX->GetRenderMask() & renderFlags) == 0 || pGFX->Render(pViewport);
    });
}
