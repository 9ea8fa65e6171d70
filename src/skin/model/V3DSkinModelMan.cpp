/*
 * Loads skin-model files and lets all models of one file share a single set of actions. LoadParts
 * reads the parts in file order, each step leaving the reader where the next begins, and
 * ShareActions either reads the actions or skips past those already held. The models keep plain
 * pointers into the shared entry, so its reference count, raised on load and lowered by
 * ReleaseModel, is what keeps those pointers valid. One lock guards the table of entries, and Tick
 * now and then frees idle track sets under the same lock.
 */
#include "skin/model/V3DSkinModelMan.h"

#include "engine/core/V3DLog.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/LoadScopes.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"
#include "foundation/time/VTime.h"
#include "platform/os/Gbk.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/V3DTrackMan.h"

#include <utility>

using namespace skin_model_format;

namespace {

using SkinFlag = V3DSkinModel::SkinFlag;
using Actions = std::vector<std::unique_ptr<V3DSkinModelActionCore>>;

bool ReadHeader(RecordReader& record, Header& header)
{
    if (!record.Read(header))
        return V3DFail("V3DSkinModelMan::LoadModelFromFile, Failed to read file header");
    // An older version is accepted and handled by the version tests further on; one newer than
    // kVersion is refused.
    if (header.uIdentity != Header::kIdentity || header.uVersion > kVersion)
        return V3DFail("V3DSkinModelMan::LoadModelFromFile, Invalid file identity or version");
    for (const std::int32_t count : {header.iSkinNum, header.iActionNum, header.iHangerNum, header.iPropertyNum})
        record.CheckCount(count, sizeof count);
    // Has to come before the other parts are read, since ReadTrackSetFolder asks the record for
    // its version.
    record.SetVersion(header.uVersion);
    return record.Ok();
}

bool ReadSkeleton(RecordReader& record, V3DSkinModel& model)
{
    const auto strTitle = record.Get<VString>();
    // An empty title is no error: the model simply has no skeleton, and later steps allow for
    // that.
    if (!strTitle.IsEmpty() && !model.BindSkeletonFile(InFolder(VFGetFilePath(model.GetFileName()), strTitle)))
        return V3DFail("V3DSkinModelMan::LoadModelFromFile, Failed to bind skeleton!");
    return record.Ok();
}

bool ReadSkins(RecordReader& record, V3DSkinModel& model, int count, SkinFlag skinFlag)
{
    const VString strFolder = VFGetFilePath(model.GetFileName());
    VString strTitle;
    // The title is read even when skins are not wanted, because the reader must get past it to
    // reach the parts behind. A failed read ends the loop, and the closing Ok() reports it.
    for (int i = 0; i < count && record.Read(strTitle); ++i) {
        if (skinFlag == SkinFlag::NoSkins)
            continue;
        // An empty title still adds a slot, with a null skin, which is why code that walks the
        // slots tests pSkin.
        if ((strTitle.IsEmpty() ? model.AddSkin(nullptr, true) : model.AddSkinFile(InFolder(strFolder, strTitle))) >= 0)
            continue;
        if (skinFlag == SkinFlag::UniqueSkins)
            return V3DFail("V3DSkinModelMan::LoadModelFromFile, Failed to add unique skin!");
        return V3DFail("V3DSkinModelMan::LoadModelFromFile, Failed to add skin!");
    }
    return record.Ok();
}

VString ReadTrackSetFolder(RecordReader& record, std::string_view modelFile)
{
    if (record.Since(kFirstVersionWithTrackFolder))
        return record.Get<VString>();
    // Older files do not store the folder, so it is made from the model's name: a model file
    // "hero.ski" gives "tcks_hero".
    VString strTitle = VFGetFileTitle(modelFile);
    VFChangeFileExt(strTitle, "");
    return VString::Formatted("tcks_%s", strTitle.c_str());
}

VString GetTrackDir(const V3DSkinModel& model)
{
    const VString strFolder = VFGetFilePath(model.GetFileName());
    return model.GetTrackSetFolder().IsEmpty() ? strFolder : InFolder(strFolder, model.GetTrackSetFolder());
}

// No value means an action failed to load, and an empty list means the file has none; the caller
// treats only the first as an error.
std::optional<Actions> ReadActions(VFile& file, const V3DSkinModel& model, int count)
{
    const V3DSkeleton* pSkeleton = model.GetSkeleton();
    const int iFrameRate = pSkeleton ? pSkeleton->GetAnimFPS() : V3DSkeleton::kDefaultFrameRate;
    const VString strTrackDir = GetTrackDir(model);

    Actions aActions;
    for (int i = 0; i < count; ++i) {
        // The reference stays good while the list grows, as the list holds pointers and the action
        // itself does not move.
        V3DSkinModelActionCore& action = *aActions.emplace_back(std::make_unique<V3DSkinModelActionCore>(iFrameRate));
        if (!action.Load(&file, model.GetVersion(), strTrackDir))
            return std::nullopt;
        // In files this old the tracks belong to the skeleton, so the action is pointed at the
        // skeleton's file.
        if (pSkeleton && model.GetVersion() < kFirstVersionWithTrackFiles)
            action.SetTrackSetFile(pSkeleton->GetFileName(), false);
    }
    return aActions;
}

/// Whether the model counts on tracks in its skeleton, which has none any more.
bool HasLostItsTracks(const V3DSkinModel& model)
{
    return model.GetVersion() < kFirstVersionWithTrackFiles && model.GetSkeleton()
           && model.GetSkeleton()->GetVersion() >= V3DSkeleton::kFirstVersionWithoutTracks;
}

} // namespace

// Drops every entry, even one still counted, and with it the actions that models point to. Models
// should be released first; the log tells how many were not.
void V3DSkinModelMan::Release()
{
    const VScopedLock lock(m_csFiles);
    int iLeftOver = 0;
    for (const auto& [id, entry] : m_files)
        iLeftOver += entry.iRefCount;
    if (iLeftOver != 0)
        g_V3DErrLog.Log("V3DSkinModelMan::Release, %d skin model weren't released", iLeftOver);
    m_files.clear();
}

bool V3DSkinModelMan::LoadModelFromFile(V3DSkinModel* pModel, VFile* pFile, SkinFlag skinFlag)
{
    // A model being loaded again gives up its old contents first, before its name and id, by which
    // its entry is found, are overwritten.
    if (pModel->m_bHoldsFileEntry)
        pModel->Unload();

    // The visit lasts until LoadParts has returned. If it tests false, the load fails before
    // anything is read.
    const ScopedFileVisit visit(pFile->GetRelativeName());
    if (visit && LoadParts(*pModel, *pFile, skinFlag))
        return true;
    pModel->Unload();
    return false;
}

bool V3DSkinModelMan::LoadParts(V3DSkinModel& model, VFile& file, SkinFlag skinFlag)
{
    BinaryReader record(file);
    Header header;
    if (!ReadHeader(record, header))
        return false;
    // Name, id and version are set before any part is read: skeleton and skins are looked up in
    // the name's folder, and the actions are shared by name and id.
    model.m_strFileName = file.GetRelativeName();
    model.m_uFileID = VStrCRC32NoCase(model.m_strFileName);
    model.m_uVersion = header.uVersion;

    VString strUnusedHitBoxFile;
    // The hit box file name is read only to get past it.
    if (!ReadSkeleton(record, model) || !ReadSkins(record, model, header.iSkinNum, skinFlag)
        || !record.Read(strUnusedHitBoxFile))
        return false;
    model.m_strTrackSetFolder = ReadTrackSetFolder(record, model.m_strFileName);
    if (!record.Ok() || !ShareActions(model, record, header.iActionNum))
        return false;

    ReadHangersAndProperties(model, record, header.iHangerNum, header.iPropertyNum);
    return true;
}

/// A hanger never fails its model. A hanger whose thing cannot be had is left out, and the model loads on. A record
/// of unknown type or one cut short ends the hangers and the properties: where the next one begins cannot be known,
/// and all that followed would be read from the wrong place. What was read before it stays.
void V3DSkinModelMan::ReadHangersAndProperties(V3DSkinModel& model, RecordReader& record, int hangers, int properties)
{
    for (int i = 0; i < hangers; ++i) {
        if (!model.LoadHanger(&record.File())) {
            g_V3DErrLog.Log("V3DSkinModelMan::LoadModelFromFile, hanger %d of %s cannot be read, nor what follows it",
                            i, model.GetFileName().c_str());
            return;
        }
    }
    VString strKey;
    VString strValue;
    for (int i = 0; i < properties; ++i) {
        if (!record.Read(strKey, strValue)) {
            g_V3DErrLog.Log("V3DSkinModelMan::LoadModelFromFile, property %d of %s cannot be read, nor what follows it",
                            i, model.GetFileName().c_str());
            return;
        }
        model.m_properties.put(strKey, strValue);
    }
}

/// Gives the model the actions of its file, which only the first model reads.
bool V3DSkinModelMan::ShareActions(V3DSkinModel& model, Record& record, int count)
{
    VFile& file = record.File();
    // Even when the actions are abandoned they are read or skipped, and the entry is counted,
    // since the hangers behind them must be reached. Only the model's own list stays empty.
    const bool bAbandon = HasLostItsTracks(model);
    if (bAbandon)
        g_V3DErrLog.Log("V3DSkinModelMan::LoadModelFromFile, abandon actions in file (%s) !",
                        model.GetFileName().c_str());

    // Held from the search to the insertion, so of two threads loading the same file the second
    // waits and then finds the entry. SearchModel takes the lock again, so its owner must be able
    // to enter it twice.
    const VScopedLock lock(m_csFiles);
    FileEntry* pEntry = SearchModel(model.GetFileName(), model.GetFileID());
    // The entry remembers where the actions end. If that is 5000 and this file stands at 1200,
    // 3800 bytes are skipped.
    if (pEntry) {
        // The difference wraps, and fails, when the file has changed so much that we are past the place.
        if (!record.Skip(pEntry->nEndOfActions - file.GetPos()))
            return false;
    } else {
        // The entry is added only after all actions have loaded, so a failure leaves nothing half
        // read for the next model to find.
        std::optional<Actions> actions = ReadActions(file, model, count);
        if (!actions)
            return V3DFail("V3DSkinModelMan::LoadModelFromFile, Failed to load action!");
        pEntry =
            &m_files.emplace(model.GetFileID(), FileEntry{model.GetFileName(), 0, file.GetPos(), std::move(*actions)})
                 ->second;
    }

    // Nothing below can return false, so a model whose sharing failed holds no count that would
    // have to be given back.
    ++pEntry->iRefCount;
    model.m_bHoldsFileEntry = true;
    if (!bAbandon) {
        for (const auto& pAction : pEntry->aActions)
            model.m_aActions.push_back(pAction.get());
    }
    return true;
}

// The caller must hold m_csFiles, as the iterator is good only while nobody erases the entry. The
// id is a checksum of the name, so different names can meet under one id, and the name, compared
// without case, decides.
V3DSkinModelMan::Files::iterator V3DSkinModelMan::Find(std::string_view fileName, std::uint32_t dwFileId)
{
    const auto [first, last] = m_files.equal_range(dwFileId);
    for (auto file = first; file != last; ++file) {
        if (fileName.empty() || os::EqualsNoCase(file->second.strFileName, fileName))
            return file;
    }
    if (first != last)
        g_V3DErrLog.Log("V3DSkinModelMan::SearchModel, model file name collision !");
    return m_files.end();
}

V3DSkinModelMan::FileEntry* V3DSkinModelMan::SearchModel(std::string_view fileName, std::uint32_t dwFileId)
{
    const VScopedLock lock(m_csFiles);
    const auto file = Find(fileName, dwFileId);
    // The pointer outlasts the lock, because a multimap does not move its elements on insertion;
    // it dies when the last model of the file is released.
    return file != m_files.end() ? &file->second : nullptr;
}

void V3DSkinModelMan::ReleaseModel(const V3DSkinModel* pModel)
{
    const VScopedLock lock(m_csFiles);
    const auto file = Find(pModel->GetFileName(), pModel->GetFileID());
    if (file != m_files.end() && --file->second.iRefCount <= 0)
        m_files.erase(file);
}

int V3DSkinModelMan::GetFileNum() const
{
    const VScopedLock lock(m_csFiles);
    return static_cast<int>(m_files.size());
}

bool V3DSkinModelMan::Tick()
{
    if (!m_bAutoUnload)
        return true;

    const std::uint32_t now = VGetMilliSecond32();
    // The first call has no earlier tick and adds 0. Unsigned subtraction carries the clock over
    // its wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    m_uSinceUnload += now - std::exchange(m_lastTick, now).value_or(now);
    if (m_uSinceUnload >= kUnloadIntervalMs) {
        m_uSinceUnload = 0;
        UnloadIdleTrackSets(now);
    }
    return true;
}

void V3DSkinModelMan::UnloadIdleTrackSets(std::uint32_t now)
{
    const VScopedLock lock(m_csFiles);
    for (const auto& [id, entry] : m_files) {
        for (const auto& pAction : entry.aActions) {
            // Asked anew before each action, so unloading stops as soon as enough memory is back,
            // leaving the rest loaded.
            if (!g_V3DTrackMan.IsOverBudget())
                return;
            if (pAction->CanUnloadTrackSet(now))
                pAction->UnloadTrackSet();
        }
    }
}
