# One place for the compile flags every target of ours shares. The presets build with
# clang: GCC 12 destroys temporaries of co_await expressions twice, and the game's timed
# routines are coroutines.
add_library(frostlane_flags INTERFACE)
target_compile_options(frostlane_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow-uncaptured-local -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(FROSTLANE_WERROR)
  target_compile_options(frostlane_flags INTERFACE -Werror)
endif()
if(FROSTLANE_SANITIZE)
  # The "function" check is off: clang 14 cannot emit it for coroutines.
  target_compile_options(frostlane_flags INTERFACE -fsanitize=address,undefined -fno-sanitize=function
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(frostlane_flags INTERFACE -fsanitize=address,undefined)
endif()
# Inline functions (std::function's handlers, templates' members) stay inside the library
# that uses them: exported, each would be one more symbol that the loader looks up
# through every library at start-up.
target_compile_options(frostlane_flags INTERFACE -fvisibility-inlines-hidden)
# A library is kept only when something calls into it: the host's module list and the
# game's RegisterGame are what reach every one of ours.
target_link_options(frostlane_flags INTERFACE -Wl,--as-needed)
