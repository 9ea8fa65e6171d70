#pragma once

#include "chart/blocks/CHLDataBlock.h"

#include <vector>

/// Copies of blocks, each with the channel that it came from.
class CBlockClipboard {
public:
    struct Entry {
        int channelId;
        std::unique_ptr<CHLDataBlock> pBlock;
    };

    void Clear() { m_aEntries.clear(); }
    void Add(int channelId, const CHLDataBlock& block) { m_aEntries.push_back({channelId, block.Clone()}); }
    const std::vector<Entry>& GetEntries() const { return m_aEntries; }

private:
    std::vector<Entry> m_aEntries;
};
