// FL_UNDER_ASAN is defined in a build under AddressSanitizer, where every step of a game
// runs several times slower: the longest suites run a shorter share of their cases there.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FL_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(FL_UNDER_ASAN)
#define FL_UNDER_ASAN 1
#endif
