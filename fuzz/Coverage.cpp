// GCC calls one function from each basic block, which libFuzzer does not listen to. The linker sends those calls here,
// and they become counters in a section that it does read.

#include <cstdint>

namespace {

constexpr std::uintptr_t kCounterCount = 1 << 16;

[[gnu::section("__libfuzzer_extra_counters"), gnu::used]] std::uint8_t g_aCounters[kCounterCount];

} // namespace

extern "C" [[gnu::no_sanitize_coverage, gnu::no_sanitize("address", "undefined", "thread")]] void
__wrap___sanitizer_cov_trace_pc()
{
    ++g_aCounters[reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) % kCounterCount];
}
