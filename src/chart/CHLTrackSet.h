#pragma once

#include "chart/channels/CHLChannels.h"

#include <array>
#include <optional>

/// All channels of a chart, by kind. `channel` is an index within a kind and `block` an index within a channel; a bad
/// kind or index gives false, -1 or null, and changes nothing.
class CHLTrackSet {
public:
    using Kind = CHLChannelKind;

    struct ChannelPlace {
        Kind kind;
        int index;
        int id;
    };

    static std::unique_ptr<CHLChannel> CreateChannel(Kind kind);

    void Release() { m_aChannels = {}; }

    // Channels

    bool AddChannel(Kind kind);
    bool RemoveChannel(Kind kind, int channel);
    bool ClearChannel(Kind kind, int channel);
    int GetChannelCount(Kind kind) const;
    int FindChannel(Kind kind, int channelId) const;
    CHLChannel* GetChannel(Kind kind, int channel) const;

    template <class Channel>
    Channel* GetChannel(int channel) const
    {
        return static_cast<Channel*>(GetChannel(Channel::kKind, channel));
    }

    /// The lowest group that no action channel holds, or -1.
    int GetFreeBoneGroup() const;

    // Rows of the timeline: the channels of the shown kinds, in the order of the kinds

    bool IsKindShown(Kind kind) const;
    void SetKindShown(Kind kind, bool shown);
    std::optional<ChannelPlace> GetChannelAtRow(int row, bool countHiddenKinds = false) const;
    int GetRowOfChannel(Kind kind, int channelId) const;

    // Playing

    /// Toggles, as CHLChannel::SetState does.
    bool SetChannelState(Kind kind, int channel, CHLChannelState state);
    int GetSoloCount() const { return CountChannelsIn(CHLChannelState::Solo); }
    int GetMuteCount() const { return CountChannelsIn(CHLChannelState::Mute); }

    /// A soloed channel plays, a muted one does not, and any other while none is soloed.
    bool IsPlayed(const CHLChannel& channel) const;
    bool SeekAll(int position);

    // Blocks

    bool AddBlock(Kind kind, int channel, int start, int length, int* pChannelId = nullptr, int* pBlockId = nullptr);

    /// Adds a block with the properties of the source, which must be of the channel's kind.
    bool PasteBlock(Kind kind, int channel, int start, const CHLDataBlock& source, int* pChannelId = nullptr,
                    int* pBlockId = nullptr);
    bool MoveBlock(Kind kind, int channel, int block, int delta);
    bool RemoveBlock(Kind kind, int channel, int block);
    bool SortBlocks(Kind kind, int channel);
    int GetBlockId(Kind kind, int channel, int block) const;
    int GetBlockIndexById(Kind kind, int channelId, int blockId) const;
    CHLDataBlock* GetBlockById(Kind kind, int channelId, int blockId) const;

    // Properties

    bool SetKeyChannelProp(int channel, std::string_view name, int direction);
    bool SetSequenceChannelProp(int channel, std::string_view name) { return Rename(Kind::Sequence, channel, name); }
    bool SetEffectChannelProp(int channel, std::string_view name) { return Rename(Kind::Effect, channel, name); }
    bool SetCameraChannelProp(int channel, std::string_view name) { return Rename(Kind::Camera, channel, name); }
    bool SetBlankChannelProp(int channel, std::string_view name) { return Rename(Kind::Blank, channel, name); }

    /// Also false, though renamed, when the channel needs a bone group and none is free.
    bool SetActionChannelProp(int channel, std::string_view name, bool allBones, std::span<const int> bones,
                              int* pBoneGroup = nullptr);

    bool SetKeyBlockLength(int channel, int block, int length);
    bool SetSequenceBlockProp(int channel, int block, std::span<const int> keys, int length);
    bool SetActionBlockProp(int channel, int block, std::string_view name, float motionBPM);
    bool SetEffectBlockProp(int channel, int block, std::string_view name, int length, int fadeIn, int fadeOut);
    bool SetAnimationBlockProp(int channel, int block, std::string_view name);
    bool SetCameraBlockProp(int channel, int block, std::string_view name, int loopMode);
    bool SetBlankBlockLength(int channel, int block, int length);

    // Files. Reading replaces all channels, with new ids, or fails and changes nothing.

    bool Save(VFile& file, bool withState) const;
    bool Load(VFile& file, bool withState);

    // Only the blank channels travel in a bundle.
    bool Export(VFile& file) const;
    bool Import(VFile& file);

private:
    using ChannelList = std::vector<std::unique_ptr<CHLChannel>>;
    using ChannelLists = std::array<ChannelList, kChannelKindCount>;

    std::span<const std::unique_ptr<CHLChannel>> ChannelsOf(Kind kind) const;
    int CountChannelsIn(CHLChannelState state) const;
    bool Rename(Kind kind, int channel, std::string_view name);

    ChannelLists m_aChannels;
    std::array<bool, kChannelKindCount> m_aHidden{};
};
