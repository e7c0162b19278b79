// Whether the tests run under AddressSanitizer (scripts/test-sanitize), for
// the few that cannot: its shadow memory and allocator hold terabytes of
// address space, so a limit on the address space (RLIMIT_AS) set from what the
// process holds does not limit what the test means to, and the sanitizer's own
// mappings fail under it.
#pragma once

#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

// Why a test that limits the address space is skipped there.
inline constexpr std::string_view kNoAddressSpaceLimitUnderASan =
    "AddressSanitizer reserves terabytes of address space for its shadow memory: "
    "no limit on the address space (RLIMIT_AS) can be tested under it";

// Why a test does not hold the process's peak memory to a bound there.
inline constexpr std::string_view kNoPeakMemoryUnderASan =
    "AddressSanitizer pads every block and keeps freed ones in quarantine: the "
    "process's peak memory under it says nothing of the program's own";
