// Under AddressSanitizer the windowed tests check no leaks at exit: the X, GL and D-Bus
// libraries that a window loads keep some of what they allocate until the process ends
// (and the GL driver is unloaded by then, so its allocations cannot even be named in a
// suppression). Everything the game itself allocates is checked by the headless suites.
#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define FROSTLANE_WINDOW_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(FROSTLANE_WINDOW_ASAN)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
