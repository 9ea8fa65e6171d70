// Exits with 0 when every form of new and delete works in a program that replaces the global operators.

#include "foundation/memory/programs/GlobalNew.cpp"

#include <cstdint>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// With these sanitizers the checks of block sizes and of refusals are skipped.
constexpr bool kIsReplaced = false;
#else
constexpr bool kIsReplaced = true;
#endif

// The 40 letters and their terminator are too long for the string object itself, so they take 41
// bytes, a block of 48, before main starts.
const std::string g_madeBeforeMain(40, 'x');

// 128 is more than the 16 that ordinary blocks are aligned to, so this type goes through the
// aligned forms of new and delete.
struct alignas(128) OverAligned {
    char byte;
};

// The throwing form has to throw and the other to return null; a block that is granted after all
// is freed and reported as failure.
bool RefusesTooMuch()
{
    constexpr std::size_t kTooMuch = std::size_t{1} << 31;
    try {
        operator delete(operator new(kTooMuch));
        return false;
    } catch (const std::bad_alloc&) {
        return operator new(kTooMuch, std::nothrow) == nullptr;
    }
}

} // namespace

int main()
{
    const auto single = std::make_unique<int>();
    const auto array = std::make_unique<char[]>(20);
    const std::unique_ptr<int> withoutThrowing(new (std::nothrow) int);
    const auto aligned = std::make_unique<OverAligned>();
    if (reinterpret_cast<std::uintptr_t>(aligned.get()) % alignof(OverAligned) != 0)
        return 1;
    if (!kIsReplaced)
        return 0;

    const bool areOurs = VMemSize(single.get()) == 16 && VMemSize(array.get()) == 32
                         && VMemSize(withoutThrowing.get()) == 16 && VMemSize(g_madeBeforeMain.data()) == 48;
    return areOurs && RefusesTooMuch() ? 0 : 1;
}
