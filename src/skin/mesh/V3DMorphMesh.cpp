/*
 * Loads, saves and applies the target shapes of one mesh. Each channel has a delta for every
 * vertex of the owner and a weight track, and the sort data lists the channel numbers by strength
 * for each frame. Drawing samples the weights, picks a row of that list and takes its first few
 * channels, which go either to the vertex shader as extra streams or to Morph on the CPU. Init
 * must come first, as the owner supplies the device and the vertex count.
 */
#include "skin/mesh/V3DMorphMesh.h"

#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"
#include "skin/mesh/V3DMeshStream.h"
#include "skin/mesh/V3DSkin.h"
#include "skin/mesh/V3DSkinMeshBase.h"
#include "skin/render/V3DSkinRegisters.h"
#include "skin/render/V3DSkinShaderTable.h"
#include "skin/tracks/V3DTrackMan.h"

namespace {

constexpr int kMaxShaderChannels = V3DSkinShaderTable::kMorphChannels;
constexpr int kMaxSoftwareChannels = 6;

constexpr int kShownTime = 0;
constexpr int kShownFrame = 0;

// A kRefilled stream keeps pointing at the deltas, so they must outlive it; with kManaged a
// temporary array will do.
std::unique_ptr<V3DStream> CreateDeltaStream(V3DDevice* pDevice, std::span<const V3DMORPHDELTA> deltas,
                                             V3DMeshStreamSource::Usage usage)
{
    return V3DCreateMeshStream(pDevice, {V3DVT_POS_NORMAL, deltas.data(), static_cast<int>(deltas.size()), usage},
                               {"V3DMorphMesh::LoadChannel, Failed to initialize stream!",
                                "V3DMorphMesh::LoadChannel, Failed to set vertex data!"});
}

const V3DWeightTrack* CreateWeightTrack(Record& record, const V3DTrackInfo& info, const V3DSkin* pSkin,
                                        const VString& channel)
{
    // Two meshes of a skin may have channels of one name; their places in the file tell them apart.
    const char* szSkin = pSkin ? pSkin->GetFileName().c_str() : "";
    // Taken before the track's data is read, so the position is where that data starts. Skin
    // "a.ski" and channel "Smile" at 4096 give "a.skiSmile@4096", whose hash ignores case. Taking
    // the position after the read would change the key.
    const VString name = VString::Formatted("%s%s@%zu", szSkin, channel.c_str(), record.File().GetPos());
    const std::uint32_t fileID = pSkin ? pSkin->GetFileID() : 0;

    const V3DWeightTrack* pTrack =
        g_V3DTrackMan.CreateMorphChannelWeightTrack(fileID, VStrCRC32NoCase(name), info, record);
    if (!pTrack)
        g_V3DErrLog.Log("V3DMorphMesh::CreateWeightTrack(), Create track data fail!");
    return pTrack;
}

} // namespace

bool V3DMorphMesh::Init(V3DSkinMeshBase* pOwner)
{
    m_pOwner = pOwner;
    return true;
}

void V3DMorphMesh::Release()
{
    m_aChannels.clear();
    m_aSortData = {};
    m_nDrawnChannels = 0;
}

bool V3DMorphMesh::UsesVertexShader() const
{
    const V3DDevice* pDevice = m_pOwner->GetDevice();
    return pDevice && pDevice->GetSkinMethod() == V3DSkinMethod::VertexShader;
}

bool V3DMorphMesh::Load(VFile* pFile, const V3DSkin* pSkin)
{
    // Without this, a second Load would append its channels to the old ones. It also zeroes the
    // drawn count, which stays 0 if a later step fails, so a partly loaded mesh draws no channels.
    Release();
    BinaryReader reader(*pFile);
    const std::size_t channelCount = reader.Count("");
    if (!reader.Value(m_iFirstFrame, m_iLastFrame, m_iReserved))
        return V3DFail("V3DMorphMesh::Load, Failed to load morph skin mesh data!");

    for (std::size_t i = 0; i < channelCount; ++i) {
        if (!LoadChannel(reader, pSkin))
            return false;
    }
    // Comes after the channels because their number is the width of each row.
    if (!LoadSortData(reader))
        return V3DFail("V3DMorphMesh::Load, Failed to read channel sort data !");

    BuildMorphData();
    return true;
}

bool V3DMorphMesh::LoadChannel(Record& record, const V3DSkin* pSkin)
{
    CHANNEL channel;
    if (!record.Value(channel.strName))
        return V3DFail("V3DMorphMesh::LoadChannel, Failed to read channel name!");
    if (!record.Packed<kMorphDeltaBytes>(channel.aDeltas, m_pOwner->GetVertexNum()))
        return V3DFail("V3DMorphMesh::LoadChannel, Failed to load channel data !");

    if (UsesVertexShader() && !channel.aDeltas.empty()) {
        channel.pStream = CreateDeltaStream(m_pOwner->GetDevice(), channel.aDeltas, V3DMeshStreamSource::kRefilled);
        if (!channel.pStream)
            return false;
    }

    V3DTrackInfo info;
    info.Fields(record);
    if (!record.Ok())
        return V3DFail("V3DMorphMesh::LoadChannel, Failed to load channel weight track information!");
    channel.pTrack = CreateWeightTrack(record, info, pSkin, channel.strName);
    if (!channel.pTrack)
        return V3DFail("V3DMorphMesh::LoadChannel, Failed to load weight track data!");

    // Moving the channel keeps the address of its delta array, to which the stream refers. Copying
    // the deltas into a new array instead would leave the stream with a dangling pointer.
    m_aChannels.push_back(std::move(channel));
    return true;
}

bool V3DMorphMesh::LoadSortData(Record& record)
{
    if (m_aChannels.empty())
        return true;

    // One row for each frame, both ends included: frames 10 to 14 with 3 channels make 5 rows and
    // 15 bytes. The sum is done in 64 bits so that extreme frame numbers cannot overflow. A
    // positive count also ensures that the search for the greatest number has something to look
    // at, and that number must be below the channel count, since drawing uses these bytes as
    // indices unchecked.
    const std::int64_t frameCount = std::int64_t{m_iLastFrame} - m_iFirstFrame + 1;
    return record.Check(frameCount > 0) && record.CheckCount(frameCount, m_aChannels.size())
           && record.Items(m_aSortData, frameCount * std::ssize(m_aChannels))
           && record.CheckIndex(std::ranges::max(m_aSortData), m_aChannels.size());
}

void V3DMorphMesh::BuildMorphData()
{
    // Caps what is drawn, not what is loaded: in software, 9 channels give 6 drawn ones and 4 give
    // 4. Without a device the count is 0, which turns off both ways of morphing.
    const int most = UsesVertexShader() ? kMaxShaderChannels : kMaxSoftwareChannels;
    m_nDrawnChannels = m_pOwner->GetDevice() ? std::min(static_cast<int>(m_aChannels.size()), most) : 0;
}

bool V3DMorphMesh::Save(VFile* pFile) const
{
    BinaryWriter writer(*pFile);
    writer.Count("", m_aChannels.size());
    if (!writer.Write(m_iFirstFrame, m_iLastFrame, m_iReserved))
        return V3DFail("V3DMorphMesh::Save, Failed to write morph skin mesh data!");

    for (const CHANNEL& channel : m_aChannels) {
        if (!SaveChannel(writer, channel))
            return false;
    }
    return pFile->Write(m_aSortData.data(), m_aSortData.size())
           || V3DFail("V3DMorphMesh::Save, Failed to save channel sort data !");
}

bool V3DMorphMesh::SaveChannel(Record& record, const CHANNEL& channel) const
{
    if (!record.Value(channel.strName))
        return V3DFail("V3DMorphMesh::Save(), Failed to write channel name!");
    // Written straight from memory, so V3DMORPHDELTA must stay exactly kMorphDeltaBytes long. The
    // order of name, deltas, track information and track data has to match LoadChannel.
    if (!record.File().Write(channel.aDeltas.data(), channel.aDeltas.size() * kMorphDeltaBytes))
        return V3DFail("V3DMorphMesh::Save, Failed to save position deltas!");

    channel.pTrack->GetInfo().Fields(record);
    return channel.pTrack->WriteData(record)
           || V3DFail("V3DMorphMesh::Save, Failed to save channel weight track data!");
}

bool V3DMorphMesh::AddSubMesh(std::span<const std::uint16_t> sourceVertices)
{
    std::vector<V3DMORPHDELTA> deltas(sourceVertices.size());
    for (CHANNEL& channel : m_aChannels) {
        // Puts the deltas in the sub-mesh's vertex order: source vertices {7, 2} give its vertex 0
        // delta 7 and its vertex 1 delta 2. Each source number must be below the owner's vertex
        // count.
        std::ranges::transform(sourceVertices, deltas.begin(), [&](std::uint16_t i) { return channel.aDeltas[i]; });
        auto pStream = CreateDeltaStream(m_pOwner->GetDevice(), deltas, V3DMeshStreamSource::kManaged);
        if (!pStream)
            return false;
        // A stream's place in this list is its sub-mesh's number in ApplyVSChannels, so sub-meshes
        // must be added in the order in which they are numbered.
        channel.aSubMeshStreams.push_back(std::move(pStream));
    }
    return true;
}

std::span<const std::uint8_t> V3DMorphMesh::UpdateChannelWeights(V3DSkinModel*)
{
    if (m_nDrawnChannels == 0)
        return {};

    for (CHANNEL& channel : m_aChannels)
        channel.fWeight = channel.pTrack->Sample(kShownTime);
    // The shown frame is clamped to the stored range and then counted from its start: frames 10 to
    // 14 give row 0, -5 to 5 give row 5, and -9 to -3 give row 6. With 3 channels, row 5 is bytes
    // 15 to 17. LoadSortData has made sure that the range is not reversed.
    const auto row = static_cast<std::size_t>(std::clamp(kShownFrame, m_iFirstFrame, m_iLastFrame) - m_iFirstFrame);
    return std::span(m_aSortData).subspan(row * m_aChannels.size(), m_aChannels.size());
}

std::span<const std::uint8_t> V3DMorphMesh::UpdateDrawnChannels(V3DSkinModel* pModel)
{
    return UpdateChannelWeights(pModel).first(static_cast<std::size_t>(m_nDrawnChannels));
}

bool V3DMorphMesh::ApplyVSChannels(V3DSkinModel* pModel, std::optional<std::size_t> subMesh)
{
    const auto drawn = UpdateDrawnChannels(pModel);
    if (drawn.empty())
        return true;

    // Vertex shaders draw at most as many channels as one register of weights holds.
    std::array<float, kMaxShaderChannels> weights{};
    for (std::size_t i = 0; i < drawn.size() && i < weights.size(); ++i) {
        const CHANNEL& channel = m_aChannels[drawn[i]];
        weights[i] = channel.fWeight;
        V3DStream& stream = subMesh ? *channel.aSubMeshStreams[*subMesh] : *channel.pStream;
        // Slot 0 belongs to the mesh's own vertices, so the strongest channel goes to slot 1, the
        // next to slot 2. Weights of unused places stay 0.
        if (!stream.Appear(static_cast<int>(i) + 1, false))
            return false;
    }
    return m_pOwner->GetDevice()->SetVertexShaderConstants(kSkinRegFirstOfMesh, weights.data(), 1);
}

int V3DMorphMesh::GetFirstBoneRegister() const
{
    // ApplyVSChannels fills one register with weights if any channel is drawn, and none otherwise.
    // The bones must start just after it, or they would overwrite the weights.
    return kSkinRegFirstOfMesh + (m_nDrawnChannels > 0 ? 1 : 0);
}

int V3DMorphMesh::GetDataSize() const
{
    int size = static_cast<int>(m_aSortData.size());
    for (const CHANNEL& channel : m_aChannels)
        size += static_cast<int>(channel.aDeltas.size() * kMorphDeltaBytes) + channel.pTrack->GetDataSize();
    return size;
}
