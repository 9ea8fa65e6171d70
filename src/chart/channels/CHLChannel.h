#pragma once

#include "chart/blocks/CHLDataBlock.h"
#include "foundation/text/VString.h"

#include <vector>

enum class CHLChannelState { Normal, Solo, Mute };

/// One row of the timeline: a named list of blocks of one kind, which it owns. A bad block index gives false, -1 or
/// null.
class CHLChannel {
public:
    virtual ~CHLChannel() = default;

    virtual CHLChannelKind GetKind() const = 0;

    /// Makes it a new, empty channel, named after its new id.
    virtual bool Init(int* pId = nullptr);
    void Clear() { m_aBlocks.clear(); }

    int GetId() const { return m_iId; }
    const VString& GetName() const { return m_strName; }
    void SetName(std::string_view name) { m_strName = name; }

    CHLChannelState GetState() const { return m_eState; }

    /// Toggles: a channel that already has the state goes back to normal. Gives its argument.
    CHLChannelState SetState(CHLChannelState state);

    /// Appends, whatever the start.
    bool AddBlock(int start, int length, int* pId = nullptr);
    bool MoveBlock(int index, int delta);
    bool RemoveBlock(int index);
    bool SetBlockLength(int index, int length);

    /// By start. Blocks with equal starts may change places.
    bool SortBlocks();

    int GetBlockCount() const { return static_cast<int>(m_aBlocks.size()); }
    CHLDataBlock* GetBlock(int index) const;
    int GetBlockId(int index) const;
    int FindBlock(int blockId) const;

    /// Makes the first block that starts at or after the position the current one; -1 when there is none.
    bool Seek(int position);
    int GetCurrentBlock() const { return m_iCurrentBlock; }
    void SetCurrentBlock(int index) { m_iCurrentBlock = index; }

    // The project file has no states, the undo snapshots have. A channel that is read gets new ids.
    bool Save(VFile& file, bool withState) const;
    bool Load(VFile& file, bool withState);

    // For a bundle: the name, and of a blank channel the blocks too.
    bool Export(VFile& file) const;
    bool Import(VFile& file);

private:
    virtual std::unique_ptr<CHLDataBlock> CreateBlock() const = 0;

    /// What a kind stores between the name and the blocks.
    virtual void KindFields(Record&) {}

    void ProjectFields(Record& record, bool withState);
    void BundleFields(Record& record);
    void BlockFields(Record& record);

    int m_iId = 0;
    VString m_strName;
    std::vector<std::unique_ptr<CHLDataBlock>> m_aBlocks;
    CHLChannelState m_eState = CHLChannelState::Normal;
    int m_iCurrentBlock = 0;
};

/// A channel that knows the class of its blocks.
template <class BlockClass>
class CHLChannelOf : public CHLChannel {
public:
    static constexpr CHLChannelKind kKind = BlockClass::kKind;

    CHLChannelKind GetKind() const override { return kKind; }
    BlockClass* GetBlock(int index) const { return static_cast<BlockClass*>(CHLChannel::GetBlock(index)); }

private:
    std::unique_ptr<CHLDataBlock> CreateBlock() const override { return std::make_unique<BlockClass>(); }
};
