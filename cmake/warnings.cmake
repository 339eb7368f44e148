# One place for the project's warning flags and sanitizers.
function(tf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 at -O3 reports a string copy overlap inside "text" + std::to_string(n) that cannot
  # happen (its restrict analysis loses the lengths); it is turned off there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC's maybe-uninitialized analysis misfires inside the standard library (std::regex,
    # std::function) when sanitizers and optimisation meet; it stays a warning there.
    if(TF_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()

if(TF_FUZZ)
  # Every library is instrumented for coverage and checked by ASan and UBSan; the harnesses
  # link libFuzzer's main (fuzz/CMakeLists.txt). Clang 14's check of indirect calls' function
  # types cannot build some coroutines ("Cannot represent a difference across sections", at
  # -O1 too), so that one check is left out; -O1 keeps the runs fast.
  add_compile_options(-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
elseif(TF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
