#include "chart/CHLTrackSet.h"

#include "foundation/record/Record.h"

#include <algorithm>

namespace {

using Kind = CHLChannelKind;
using ChannelList = std::vector<std::unique_ptr<CHLChannel>>;

constexpr std::array<Kind, kChannelKindCount> kAllKinds = {Kind::Key,       Kind::Sequence, Kind::Action, Kind::Effect,
                                                           Kind::Animation, Kind::Camera,   Kind::Blank};

std::size_t IndexOf(Kind kind)
{
    return static_cast<std::size_t>(kind);
}

bool IsValid(Kind kind)
{
    return IndexOf(kind) < kAllKinds.size();
}

/// A count, and then each channel through `write`.
template <class Write>
bool WriteChannels(VFile& file, const ChannelList& channels, Write write)
{
    return BinaryWriter(file).Write(static_cast<std::int32_t>(channels.size()))
           && std::ranges::all_of(channels, [&](const auto& channel) { return write(*channel); });
}

template <class Read>
bool ReadChannels(VFile& file, Kind kind, ChannelList& channels, Read read)
{
    BinaryReader record(file);
    return record.List({}, channels, [&](std::unique_ptr<CHLChannel>& channel) {
        channel = CHLTrackSet::CreateChannel(kind);
        record.Check(read(*channel), "invalid channel");
    });
}

} // namespace

std::unique_ptr<CHLChannel> CHLTrackSet::CreateChannel(Kind kind)
{
    switch (kind) {
    case Kind::Key: return std::make_unique<CHLKeyChannel>();
    case Kind::Sequence: return std::make_unique<CHLSequenceChannel>();
    case Kind::Action: return std::make_unique<CHLActionChannel>();
    case Kind::Effect: return std::make_unique<CHLEffectChannel>();
    case Kind::Animation: return std::make_unique<CHLAnimationChannel>();
    case Kind::Camera: return std::make_unique<CHLCameraChannel>();
    case Kind::Blank: return std::make_unique<CHLBlankChannel>();
    }
    return nullptr;
}

std::span<const std::unique_ptr<CHLChannel>> CHLTrackSet::ChannelsOf(Kind kind) const
{
    if (!IsValid(kind))
        return {};
    return m_aChannels[IndexOf(kind)];
}

bool CHLTrackSet::AddChannel(Kind kind)
{
    return IsValid(kind) && m_aChannels[IndexOf(kind)].emplace_back(CreateChannel(kind))->Init();
}

bool CHLTrackSet::RemoveChannel(Kind kind, int channel)
{
    if (!GetChannel(kind, channel))
        return false;
    ChannelList& channels = m_aChannels[IndexOf(kind)];
    channels.erase(channels.begin() + channel);
    return true;
}

bool CHLTrackSet::ClearChannel(Kind kind, int channel)
{
    CHLChannel* pChannel = GetChannel(kind, channel);
    if (pChannel)
        pChannel->Clear();
    return pChannel != nullptr;
}

int CHLTrackSet::GetChannelCount(Kind kind) const
{
    return static_cast<int>(ChannelsOf(kind).size());
}

int CHLTrackSet::FindChannel(Kind kind, int channelId) const
{
    const auto channels = ChannelsOf(kind);
    const auto found = std::ranges::find(channels, channelId, &CHLChannel::GetId);
    return found != channels.end() ? static_cast<int>(found - channels.begin()) : -1;
}

CHLChannel* CHLTrackSet::GetChannel(Kind kind, int channel) const
{
    return channel >= 0 && channel < GetChannelCount(kind) ? ChannelsOf(kind)[channel].get() : nullptr;
}

int CHLTrackSet::GetFreeBoneGroup() const
{
    const auto channels = ChannelsOf(Kind::Action);
    const auto groupOf = [](const auto& channel) { return static_cast<CHLActionChannel&>(*channel).GetBoneGroup(); };
    for (int group = 1; group <= CHLActionChannel::kLastBoneGroup; ++group) {
        if (std::ranges::find(channels, group, groupOf) == channels.end())
            return group;
    }
    return -1;
}

bool CHLTrackSet::IsKindShown(Kind kind) const
{
    return IsValid(kind) && !m_aHidden[IndexOf(kind)];
}

void CHLTrackSet::SetKindShown(Kind kind, bool shown)
{
    if (IsValid(kind))
        m_aHidden[IndexOf(kind)] = !shown;
}

std::optional<CHLTrackSet::ChannelPlace> CHLTrackSet::GetChannelAtRow(int row, bool countHiddenKinds) const
{
    for (const Kind kind : kAllKinds) {
        if (row < 0 || (!countHiddenKinds && !IsKindShown(kind)))
            continue;
        if (const CHLChannel* pChannel = GetChannel(kind, row))
            return ChannelPlace{kind, row, pChannel->GetId()};
        row -= GetChannelCount(kind);
    }
    return std::nullopt;
}

int CHLTrackSet::GetRowOfChannel(Kind kind, int channelId) const
{
    int row = FindChannel(kind, channelId);
    if (row < 0)
        return -1;
    for (const Kind earlier : std::span(kAllKinds).first(IndexOf(kind)))
        row += IsKindShown(earlier) ? GetChannelCount(earlier) : 0;
    return row;
}

bool CHLTrackSet::SetChannelState(Kind kind, int channel, CHLChannelState state)
{
    CHLChannel* pChannel = GetChannel(kind, channel);
    if (pChannel)
        pChannel->SetState(state);
    return pChannel != nullptr;
}

int CHLTrackSet::CountChannelsIn(CHLChannelState state) const
{
    std::ptrdiff_t count = 0;
    for (const ChannelList& channels : m_aChannels)
        count += std::ranges::count(channels, state, &CHLChannel::GetState);
    return static_cast<int>(count);
}

bool CHLTrackSet::IsPlayed(const CHLChannel& channel) const
{
    return channel.GetState() == (GetSoloCount() > 0 ? CHLChannelState::Solo : CHLChannelState::Normal);
}

bool CHLTrackSet::SeekAll(int position)
{
    for (const ChannelList& channels : m_aChannels) {
        for (const auto& channel : channels)
            channel->Seek(position);
    }
    return true;
}

bool CHLTrackSet::AddBlock(Kind kind, int channel, int start, int length, int* pChannelId, int* pBlockId)
{
    CHLChannel* pChannel = GetChannel(kind, channel);
    if (pChannel && pChannelId)
        *pChannelId = pChannel->GetId();
    return pChannel && pChannel->AddBlock(start, length, pBlockId);
}

bool CHLTrackSet::PasteBlock(Kind kind, int channel, int start, const CHLDataBlock& source, int* pChannelId,
                             int* pBlockId)
{
    if (source.GetKind() != kind || !AddBlock(kind, channel, start, source.m_iLength, pChannelId, pBlockId))
        return false;
    const CHLChannel& target = *GetChannel(kind, channel);
    target.GetBlock(target.GetBlockCount() - 1)->CopyProperties(source);
    return true;
}

bool CHLTrackSet::MoveBlock(Kind kind, int channel, int block, int delta)
{
    CHLChannel* pChannel = GetChannel(kind, channel);
    return pChannel && pChannel->MoveBlock(block, delta);
}

bool CHLTrackSet::RemoveBlock(Kind kind, int channel, int block)
{
    CHLChannel* pChannel = GetChannel(kind, channel);
    return pChannel && pChannel->RemoveBlock(block);
}

bool CHLTrackSet::SortBlocks(Kind kind, int channel)
{
    CHLChannel* pChannel = GetChannel(kind, channel);
    return pChannel && pChannel->SortBlocks();
}

int CHLTrackSet::GetBlockId(Kind kind, int channel, int block) const
{
    const CHLChannel* pChannel = GetChannel(kind, channel);
    return pChannel ? pChannel->GetBlockId(block) : -1;
}

int CHLTrackSet::GetBlockIndexById(Kind kind, int channelId, int blockId) const
{
    const CHLChannel* pChannel = GetChannel(kind, FindChannel(kind, channelId));
    return pChannel ? pChannel->FindBlock(blockId) : -1;
}

CHLDataBlock* CHLTrackSet::GetBlockById(Kind kind, int channelId, int blockId) const
{
    const CHLChannel* pChannel = GetChannel(kind, FindChannel(kind, channelId));
    return pChannel ? pChannel->GetBlock(pChannel->FindBlock(blockId)) : nullptr;
}

bool CHLTrackSet::Rename(Kind kind, int channel, std::string_view name)
{
    CHLChannel* pChannel = GetChannel(kind, channel);
    if (pChannel)
        pChannel->SetName(name);
    return pChannel != nullptr;
}

bool CHLTrackSet::SetKeyChannelProp(int channel, std::string_view name, int direction)
{
    if (!Rename(Kind::Key, channel, name))
        return false;
    GetChannel<CHLKeyChannel>(channel)->m_iDirection = direction;
    return true;
}

bool CHLTrackSet::SetActionChannelProp(int channel, std::string_view name, bool allBones, std::span<const int> bones,
                                       int* pBoneGroup)
{
    auto* pChannel = GetChannel<CHLActionChannel>(channel);
    if (!Rename(Kind::Action, channel, name)
        || !pChannel->SetBoneGroup(allBones ? CHLActionChannel::kAllBones : GetFreeBoneGroup(), bones))
        return false;
    if (pBoneGroup)
        *pBoneGroup = pChannel->GetBoneGroup();
    return true;
}

bool CHLTrackSet::SetKeyBlockLength(int channel, int block, int length)
{
    auto* pChannel = GetChannel<CHLKeyChannel>(channel);
    return pChannel && pChannel->SetBlockLength(block, length);
}

bool CHLTrackSet::SetSequenceBlockProp(int channel, int block, std::span<const int> keys, int length)
{
    auto* pChannel = GetChannel<CHLSequenceChannel>(channel);
    return pChannel && pChannel->SetBlockProp(block, keys, length);
}

bool CHLTrackSet::SetActionBlockProp(int channel, int block, std::string_view name, float motionBPM)
{
    auto* pChannel = GetChannel<CHLActionChannel>(channel);
    return pChannel && pChannel->SetBlockProp(block, name, motionBPM);
}

bool CHLTrackSet::SetEffectBlockProp(int channel, int block, std::string_view name, int length, int fadeIn, int fadeOut)
{
    auto* pChannel = GetChannel<CHLEffectChannel>(channel);
    return pChannel && pChannel->SetBlockProp(block, name, length, fadeIn, fadeOut);
}

bool CHLTrackSet::SetAnimationBlockProp(int channel, int block, std::string_view name)
{
    auto* pChannel = GetChannel<CHLAnimationChannel>(channel);
    return pChannel && pChannel->SetBlockName(block, name);
}

bool CHLTrackSet::SetCameraBlockProp(int channel, int block, std::string_view name, int loopMode)
{
    auto* pChannel = GetChannel<CHLCameraChannel>(channel);
    return pChannel && pChannel->SetBlockProp(block, name, loopMode);
}

bool CHLTrackSet::SetBlankBlockLength(int channel, int block, int length)
{
    auto* pChannel = GetChannel<CHLBlankChannel>(channel);
    return pChannel && pChannel->SetBlockLength(block, length);
}

bool CHLTrackSet::Save(VFile& file, bool withState) const
{
    const auto save = [&](const CHLChannel& channel) { return channel.Save(file, withState); };
    return std::ranges::all_of(m_aChannels,
                               [&](const ChannelList& channels) { return WriteChannels(file, channels, save); });
}

bool CHLTrackSet::Load(VFile& file, bool withState)
{
    const auto load = [&](CHLChannel& channel) { return channel.Load(file, withState); };
    ChannelLists loaded;
    for (const Kind kind : kAllKinds) {
        if (!ReadChannels(file, kind, loaded[IndexOf(kind)], load))
            return false;
    }
    m_aChannels = std::move(loaded);
    return true;
}

bool CHLTrackSet::Export(VFile& file) const
{
    return WriteChannels(file, m_aChannels[IndexOf(Kind::Blank)],
                         [&](const CHLChannel& channel) { return channel.Export(file); });
}

bool CHLTrackSet::Import(VFile& file)
{
    const auto read = [&](CHLChannel& channel) { return channel.Import(file); };
    ChannelLists imported;
    if (!ReadChannels(file, Kind::Blank, imported[IndexOf(Kind::Blank)], read))
        return false;
    m_aChannels = std::move(imported);
    return true;
}
