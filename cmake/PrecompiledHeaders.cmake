# The library headers that nearly every file of ours reads (the standard containers, fmt,
# glm, nlohmann-json) parsed once per target instead of once per file: a third less
# compile time in a build from scratch, which is what CI does. A compiler cache does not
# cache a compile that reads a precompiled header unless told to overlook it, so with a
# compiler launcher set (ccache) the default is off. Each file still includes what it
# uses, which a build without them checks.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(precompiled_default OFF)
else()
  set(precompiled_default ON)
endif()
option(FROSTLANE_PRECOMPILED_HEADERS "Precompile the common library headers of each target" ${precompiled_default})
if(FROSTLANE_PRECOMPILED_HEADERS)
  # C++ only: the engine also compiles a C file.
  target_precompile_headers(frostlane_flags INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:<algorithm$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<map$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<optional$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<unordered_map$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<variant$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<fmt/format.h$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<glm/glm.hpp$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<glm/gtc/quaternion.hpp$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<nlohmann/json.hpp$<ANGLE-R>>")
endif()
