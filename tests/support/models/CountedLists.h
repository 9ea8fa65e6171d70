#pragma once

#include "models/actions/CHCCombineAct.h"
#include "models/data/CHCModelStaticData.h"
#include "models/events/CHCEvent.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

/// The first event of that kind.
template <class Kind>
const Kind& EventOf(const CHCCombineAct& action)
{
    for (const auto& pEvent : action.GetEvents()) {
        if (pEvent->GetType() == Kind::kType)
            return static_cast<const Kind&>(*pEvent);
    }
    throw std::runtime_error("no such event");
}

/// One of the lists that a text composite model counts, laid out from its count on: `linesBefore` are every line up
/// to the count's value, which the file then gives, then come `linesBetween` and as many items as it likes.
struct CountedList {
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

    const char* szName;
    std::string linesBefore;
    std::string item; ///< the lines of one item
    /// How many of the items the loaded file kept.
    std::function<std::size_t(const CHCModelStaticData&)> kept;
    /// The most items that the list keeps.
    std::size_t keeps = kAll;
    std::string linesBetween = {};
};

/// Every list that a text composite model counts, each in a file of the newest version that ends with it, or of
/// version 6 for the lists of that version's combined actions.
std::vector<CountedList> EveryCountedList();

/// A file whose count is as large as the bytes behind it, and those bytes whole items.
struct HugeCountFile {
    std::string text;
    std::size_t items;
};

/// About `bytes` behind the count. The first line of each item is padded with blanks to `firstLineBytes`, which the
/// reader passes over, so that the same bytes hold fewer items.
HugeCountFile MakeHugeCountFile(const CountedList& list, std::size_t bytes, std::size_t firstLineBytes = 0);
