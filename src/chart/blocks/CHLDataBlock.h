#pragma once

#include "chart/ChartBasics.h"

#include <memory>

class Record;
class VFile;

/// One event on a channel. Nothing here keeps its values in range: that is for whoever edits it.
class CHLDataBlock {
public:
    virtual ~CHLDataBlock() = default;

    virtual CHLChannelKind GetKind() const = 0;

    /// The copy has the same id.
    virtual std::unique_ptr<CHLDataBlock> Clone() const = 0;

    /// Takes all but the id and the start from a block of the same kind.
    virtual void CopyProperties(const CHLDataBlock& source) = 0;

    void Offset(int delta) { m_iStart += delta; }

    // The whole block, for the project file and the undo snapshots. A block that is read gets a new id.
    bool Save(VFile& file) const;
    bool Load(VFile& file);

    // Only the start and the length, for a bundle.
    bool Export(VFile& file) const;
    bool Import(VFile& file);

    virtual void Fields(Record& record);

    int m_iId = GenerateUniqueID();

    // In cells.
    int m_iStart = 0;
    int m_iLength = 0;
};

/// What follows from a block's class and kind alone.
template <class Block, CHLChannelKind kBlockKind>
class CHLBlockOfKind : public CHLDataBlock {
public:
    static constexpr CHLChannelKind kKind = kBlockKind;

    CHLChannelKind GetKind() const override { return kKind; }

    std::unique_ptr<CHLDataBlock> Clone() const override
    {
        return std::make_unique<Block>(static_cast<const Block&>(*this));
    }

    void CopyProperties(const CHLDataBlock& source) override
    {
        Block copy = static_cast<const Block&>(source);
        copy.m_iId = m_iId;
        copy.m_iStart = m_iStart;
        static_cast<Block&>(*this) = copy;
    }
};
