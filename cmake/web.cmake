# The browser build (Emscripten, from Debian's emscripten package): what differs from a native
# configuration before any target is made. scripts/build-web configures it.
#
# The header-only libraries come from the same Debian packages as natively. Emscripten searches
# only its own sysroot, and /usr/include as a whole would put the machine's C library in front
# of Emscripten's, so the build gets a folder of its own with just these libraries in it.
set(TF_WEB_HEADERS ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${TF_WEB_HEADERS})
foreach(dir nlohmann glm)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} not found: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${TF_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TF_WEB_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${TF_WEB_HEADERS})
# The page runs on the browser's one thread: nothing to link for threads.
add_library(Threads::Threads INTERFACE IMPORTED)

# C++ exceptions are caught (bad scene files are reported, not fatal), which Emscripten leaves
# off unless asked, at compile and link time alike.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its clang 14 takes coroutines from std::experimental (platform/core/coroutine.h) and says so
# at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(TF_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TF_BUILD_BENCH OFF CACHE BOOL "" FORCE)
