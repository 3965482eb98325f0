# Warnings every target of the project compiles with.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  # GCC 12 reports std::string concatenation at -O2 and above as overlapping copies (a known false positive).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(VELMORA_WERROR)
  target_compile_options(velmora_warnings INTERFACE -Werror)
endif()

# velmora_target(NAME): applies the project's warnings and include root to a target.
function(velmora_target name)
  target_link_libraries(${name} PRIVATE velmora_warnings)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
