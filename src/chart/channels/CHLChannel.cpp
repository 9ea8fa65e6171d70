/*
 * Keeps a channel's blocks in a list and edits, sorts, seeks and stores them. Blocks are addressed
 * by index, and RemoveBlock and SortBlocks can shift the indices, so a caller that holds on to a
 * block keeps its id and asks FindBlock again. Load and Import start from Init and then run the
 * same field functions as Save and Export, with a reader in place of a writer. Derived channels
 * supply their class of block through CreateBlock and their extra fields through KindFields.
 */
#include "chart/channels/CHLChannel.h"

#include "foundation/record/Record.h"

#include <algorithm>

namespace {

using BlockList = std::vector<std::unique_ptr<CHLDataBlock>>;

int StartOf(const std::unique_ptr<CHLDataBlock>& block)
{
    return block->m_iStart;
}

template <class Predicate>
int IndexOfFirst(const BlockList& blocks, Predicate predicate)
{
    const auto found = std::ranges::find_if(blocks, [&](const auto& block) { return predicate(*block); });
    return found != blocks.end() ? static_cast<int>(found - blocks.begin()) : -1;
}

bool HasEqualStarts(const BlockList& blocks)
{
    // Only the starts are sorted, which brings equal ones side by side and leaves the blocks where
    // they are.
    std::vector<int> starts(blocks.size());
    std::ranges::transform(blocks, starts.begin(), StartOf);
    std::ranges::sort(starts);
    return std::ranges::adjacent_find(starts) != starts.end();
}

/// Quadratic, but it decides the order in which blocks with equal starts are stored and played.
void ExchangeSort(BlockList& blocks)
{
    for (auto place = blocks.begin(); place != blocks.end(); ++place) {
        for (auto later = place + 1; later != blocks.end(); ++later) {
            // Starts 5 (a), 5 (b), 3 become 3, 5 (b), 5 (a): the 3 changes places with a, and the
            // strict comparison then leaves b before a.
            if (StartOf(*later) < StartOf(*place))
                std::iter_swap(place, later);
        }
    }
}

} // namespace

bool CHLChannel::Init(int* pId)
{
    Clear();
    m_iId = GenerateUniqueID();
    m_strName.Format("%d", m_iId);
    m_eState = CHLChannelState::Normal;
    m_iCurrentBlock = 0;
    if (pId)
        *pId = m_iId;
    return true;
}

CHLChannelState CHLChannel::SetState(CHLChannelState state)
{
    m_eState = m_eState == state ? CHLChannelState::Normal : state;
    return state;
}

bool CHLChannel::AddBlock(int start, int length, int* pId)
{
    CHLDataBlock& block = *m_aBlocks.emplace_back(CreateBlock());
    block.m_iStart = start;
    block.m_iLength = length;
    if (pId)
        *pId = block.m_iId;
    return true;
}

bool CHLChannel::MoveBlock(int index, int delta)
{
    CHLDataBlock* pBlock = GetBlock(index);
    if (pBlock)
        pBlock->Offset(delta);
    return pBlock != nullptr;
}

bool CHLChannel::RemoveBlock(int index)
{
    if (!GetBlock(index))
        return false;
    m_aBlocks.erase(m_aBlocks.begin() + index);
    return true;
}

bool CHLChannel::SetBlockLength(int index, int length)
{
    CHLDataBlock* pBlock = GetBlock(index);
    if (pBlock)
        pBlock->m_iLength = length;
    return pBlock != nullptr;
}

bool CHLChannel::SortBlocks()
{
    if (std::ranges::is_sorted(m_aBlocks, {}, StartOf))
        return true;
    // std::ranges::sort promises no order among equal starts, so it is used only where there are
    // none.
    if (HasEqualStarts(m_aBlocks))
        ExchangeSort(m_aBlocks);
    else
        std::ranges::sort(m_aBlocks, {}, StartOf);
    return true;
}

CHLDataBlock* CHLChannel::GetBlock(int index) const
{
    return index >= 0 && index < GetBlockCount() ? m_aBlocks[index].get() : nullptr;
}

int CHLChannel::GetBlockId(int index) const
{
    const CHLDataBlock* pBlock = GetBlock(index);
    return pBlock ? pBlock->m_iId : -1;
}

int CHLChannel::FindBlock(int blockId) const
{
    return IndexOfFirst(m_aBlocks, [=](const CHLDataBlock& block) { return block.m_iId == blockId; });
}

bool CHLChannel::Seek(int position)
{
    // Takes the first match in list order, so the list has to be sorted by start for this to be
    // the nearest block. With starts 0, 16 and 32, position 10 gives index 1 and position 33 gives
    // -1.
    m_iCurrentBlock = IndexOfFirst(m_aBlocks, [=](const CHLDataBlock& block) { return block.m_iStart >= position; });
    return true;
}

bool CHLChannel::Save(VFile& file, bool withState) const
{
    BinaryWriter record(file);
    const_cast<CHLChannel*>(this)->ProjectFields(record, withState);
    return record.Ok();
}

bool CHLChannel::Load(VFile& file, bool withState)
{
    // Init is virtual, so it also resets the fields of the kind. It has to run before the read,
    // which then replaces the name made from the id; a state that is not stored stays Normal.
    Init();
    BinaryReader record(file);
    ProjectFields(record, withState);
    return record.Ok();
}

bool CHLChannel::Export(VFile& file) const
{
    BinaryWriter record(file);
    const_cast<CHLChannel*>(this)->BundleFields(record);
    return record.Ok();
}

bool CHLChannel::Import(VFile& file)
{
    Init();
    BinaryReader record(file);
    BundleFields(record);
    return record.Ok();
}

void CHLChannel::ProjectFields(Record& record, bool withState)
{
    constexpr std::size_t kStateCount = 3;

    record.Value(m_strName);
    if (withState) {
        record.Value(m_eState);
        record.CheckIndex(m_eState, kStateCount);
    }
    KindFields(record);
    BlockFields(record);
}

void CHLChannel::BundleFields(Record& record)
{
    record.Value(m_strName);
    // A blank block has nothing but the start and length that a bundle keeps.
    if (GetKind() == CHLChannelKind::Blank)
        BlockFields(record);
}

void CHLChannel::BlockFields(Record& record)
{
    record.List({}, m_aBlocks, [&](std::unique_ptr<CHLDataBlock>& block) {
        // Blocks are stored without their kind, so the channel's own CreateBlock decides the
        // class, and it must do so before Fields can be called on the block.
        if (record.IsReading())
            block = CreateBlock();
        block->Fields(record);
    });
}
