// The standard coroutine support, for every toolchain the game is built with.
//
// Compilers with a C++20 library have <coroutine>. The browser build's library (the libc++ of
// Emscripten 3.1 with clang 14) still keeps it as <experimental/coroutine>, in
// std::experimental; the names the engine uses are brought into std from there, so the rest
// of the code is written once against std::coroutine_handle and friends. (clang then warns that
// it takes the experimental traits; the browser build switches that one warning off.)
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
