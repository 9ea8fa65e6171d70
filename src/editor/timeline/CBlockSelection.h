#pragma once

#include "chart/ChartBasics.h"

#include <algorithm>
#include <vector>

/// What is selected on the timeline: any number of blocks, or one cell that marks where to paste or insert.
class CBlockSelection {
public:
    static constexpr int kNone = -1;

    struct Entry {
        CHLChannelKind kind;
        int channelId;
        int column = kNone;  ///< of a cell
        int blockId = kNone; ///< of a block

        bool IsBlock() const { return blockId != kNone; }
    };

    void Clear() { m_aEntries.clear(); }
    void Select(const Entry& entry) { m_aEntries.assign(1, entry); }

    /// A block joins other blocks; anything else replaces the selection. A second cell of one channel is ignored.
    void Add(const Entry& entry)
    {
        if (Contains(entry.channelId, entry.blockId))
            return;
        if (!entry.IsBlock() || !HasBlocks())
            Clear();
        m_aEntries.push_back(entry);
    }

    bool HasBlocks() const { return !m_aEntries.empty() && m_aEntries.front().IsBlock(); }
    bool HasCell() const { return !m_aEntries.empty() && !m_aEntries.front().IsBlock(); }

    bool Contains(int channelId, int blockId) const
    {
        return std::ranges::any_of(
            m_aEntries, [&](const Entry& entry) { return entry.channelId == channelId && entry.blockId == blockId; });
    }

    /// In the order in which they were selected.
    const std::vector<Entry>& GetEntries() const { return m_aEntries; }

private:
    std::vector<Entry> m_aEntries;
};
