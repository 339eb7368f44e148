// Helps the leak checker of sanitizer builds tell the system libraries' leftovers from ours
// (see sanitizer_support.cpp). Does nothing in other builds.
#pragma once

namespace tf {

// Keeps every shared library loaded so far loaded until the process ends.
void pinLoadedLibraries();

}  // namespace tf
