#include "LuaWrapper/interpreter/LuaSort.h"

#include "LuaWrapper/interpreter/LuaBounds.h"

#include <bit>
#include <cstdint>
#include <lua.hpp>

namespace {

constexpr int kList = 1;
constexpr int kOrder = 2;

/// The free slots that the library's sort asks for before it starts, with the error it raises when they are not there.
constexpr int kStackSlots = 40;

/// The quicksort's comparisons of a random list come to about 1.2 n log2 n, of a sorted or reversed one under
/// 1.6 n log2 n; a list that rises and falls again (organ pipes) takes the most of any that we tried, 3.3 n log2 n at
/// 100,000 elements and 3.9 at a million. Past this many for each element and each bit of the length, what is left of
/// the list is heap-sorted: a list laid out against the pivots gets there, and it then takes at most some 6 n log2 n
/// comparisons in all. A depth of splits cannot tell the two apart: the organ pipes go five times log2 n deep.
constexpr std::int64_t kQuickComparisonsPerBit = 4;

constexpr char kInvalidOrder[] = "invalid order function for sorting";

/// Sorts the list at the bottom of the stack, by the order function above it or, where that is nil, by `<`.
class Sorter {
public:
    Sorter(lua_State* L, int length)
        : m_pL(L), m_iBudget(kQuickComparisonsPerBit * length * std::bit_width(static_cast<unsigned>(length))),
          m_bByOrder(!lua_isnil(L, kOrder)), m_charge(L)
    {
    }

    /// Charges what is left of the comparisons made in lots.
    void Settle() { m_charge.Settle(); }

    /// The library's quicksort: the shorter side of each split by a call, the longer by the loop, so that the calls
    /// nest no deeper than log2 n.
    void Sort(int first, int last)
    {
        while (first < last) {
            if (m_iComparisons > m_iBudget)
                return HeapSort(first, last);
            if (!OrderSamples(first, last))
                return;
            const int pivot = Partition(first, last);
            if (pivot - first < last - pivot) {
                Sort(first, pivot - 1);
                first = pivot + 1;
            } else {
                Sort(pivot + 1, last);
                last = pivot - 1;
            }
        }
    }

private:
    void Push(int place) { lua_rawgeti(m_pL, kList, place); }

    /// Stores the top value at `place` and the one below it at `other`, popping both.
    void StoreTwo(int place, int other)
    {
        lua_rawseti(m_pL, kList, place);
        lua_rawseti(m_pL, kList, other);
    }

    void Swap(int place, int other)
    {
        Push(place);
        Push(other);
        StoreTwo(place, other);
    }

    /// Whether the values at `index` and `other`, both below the top, are in order. A comparison by `<` runs no
    /// instruction, and is charged to the run: of two numbers in lots (see OrderSamples), as a step that takes no
    /// time; of any other values at once, as it may compare long texts or run a metamethod.
    bool Less(int index, int other)
    {
        ++m_iComparisons;
        if (m_bInLots) {
            m_charge.Steps(1);
            return lua_lessthan(m_pL, index, other);
        }
        LuaChargeInstructions(m_pL, 1);
        if (!m_bByOrder)
            return lua_lessthan(m_pL, index, other);
        // Each push moves the values that the indices count down to.
        lua_pushvalue(m_pL, kOrder);
        lua_pushvalue(m_pL, index - 1);
        lua_pushvalue(m_pL, other - 2);
        lua_call(m_pL, 2, 1);
        const bool less = lua_toboolean(m_pL, -1);
        lua_pop(m_pL, 1);
        return less;
    }

    bool LessAt(int place, int other)
    {
        Push(place);
        Push(other);
        const bool less = Less(-2, -1);
        lua_pop(m_pL, 2);
        return less;
    }

    static int Middle(int first, int last) { return static_cast<int>((std::int64_t{first} + last) / 2); }

    /// Orders the first, middle and last elements, so that the middle one is the pivot. False when that sorted a
    /// range of two or three.
    bool OrderSamples(int first, int last)
    {
        Push(first);
        Push(last);
        // `<` raises an error for values of two types. So when the first element is a number, each comparison of this
        // split that goes on compares two numbers: the samples each with the first, or with one that was, and the
        // others each with the pivot, which is one of the samples.
        m_bInLots = !m_bByOrder && lua_type(m_pL, -2) == LUA_TNUMBER;
        if (Less(-1, -2))
            StoreTwo(first, last);
        else
            lua_pop(m_pL, 2);
        if (last - first == 1)
            return false;

        const int middle = Middle(first, last);
        Push(middle);
        Push(first);
        if (Less(-2, -1)) {
            StoreTwo(middle, first);
        } else {
            lua_pop(m_pL, 1);
            Push(last);
            if (Less(-1, -2))
                StoreTwo(middle, last);
            else
                lua_pop(m_pL, 2);
        }
        return last - first != 2;
    }

    /// Puts the pivot where none before it is greater and none after it less, and gives its place. The first and the
    /// last sample stop both scans inside the range; an order function that contradicts itself runs them past it.
    int Partition(int first, int last)
    {
        const int middle = Middle(first, last);
        // The pivot waits next to the last element, and a copy of it on the stack.
        Push(middle);
        lua_pushvalue(m_pL, -1);
        Push(last - 1);
        StoreTwo(middle, last - 1);

        int low = first;
        int high = last - 1;
        for (;;) {
            for (;;) {
                Push(++low);
                if (!Less(-1, -2))
                    break;
                if (low > last)
                    luaL_error(m_pL, "%s", kInvalidOrder);
                lua_pop(m_pL, 1);
            }
            for (;;) {
                Push(--high);
                if (!Less(-3, -1))
                    break;
                if (high < first)
                    luaL_error(m_pL, "%s", kInvalidOrder);
                lua_pop(m_pL, 1);
            }
            if (high < low) {
                lua_pop(m_pL, 3);
                break;
            }
            StoreTwo(low, high);
        }
        Push(last - 1);
        Push(low);
        StoreTwo(last - 1, low);
        return low;
    }

    /// Swaps rather than moves, so that the list holds each of its elements whenever the order function runs, and
    /// whatever it raises.
    void HeapSort(int first, int last)
    {
        m_bInLots = false;
        const std::int64_t count = std::int64_t{last} - first + 1;
        for (std::int64_t root = count / 2 - 1; root >= 0; --root)
            SiftDown(first, root, count);
        for (std::int64_t end = count - 1; end > 0; --end) {
            Swap(first, static_cast<int>(first + end));
            SiftDown(first, 0, end);
        }
    }

    /// Lets the element at `root` of the heap of `count` elements from `first` sink below every greater one.
    void SiftDown(int first, std::int64_t root, std::int64_t count)
    {
        const auto at = [first](std::int64_t offset) { return static_cast<int>(first + offset); };
        for (;;) {
            std::int64_t child = 2 * root + 1;
            if (child >= count)
                return;
            if (child + 1 < count && LessAt(at(child), at(child + 1)))
                ++child;
            if (!LessAt(at(root), at(child)))
                return;
            Swap(at(root), at(child));
            root = child;
        }
    }

    lua_State* m_pL;
    std::int64_t m_iBudget;
    std::int64_t m_iComparisons = 0;
    bool m_bByOrder;
    LuaStepCharge m_charge;
    /// Whether the comparisons of the split under way are charged in lots.
    bool m_bInLots = false;
};

/// `table.sort(list [, order])`.
int Sort(lua_State* L)
{
    luaL_checktype(L, kList, LUA_TTABLE);
    const int length = static_cast<int>(lua_objlen(L, kList));
    luaL_checkstack(L, kStackSlots, "");
    if (!lua_isnoneornil(L, kOrder))
        luaL_checktype(L, kOrder, LUA_TFUNCTION);
    lua_settop(L, kOrder);
    Sorter sorter(L, length);
    sorter.Sort(1, length);
    sorter.Settle();
    return 0;
}

} // namespace

void LuaOpenBoundedSort(lua_State* L)
{
    lua_getglobal(L, LUA_TABLIBNAME);
    lua_pushcfunction(L, Sort);
    lua_setfield(L, -2, "sort");
    lua_pop(L, 1);
}
