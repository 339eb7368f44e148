// The clips of the game, loaded from assets/clips/NAME.json the first time a name is asked
// for and kept for the run. A broken or missing file is reported by every ask (the caller
// logs it), but read only once.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/anim/clip.h"

namespace tf {

class ClipLibrary {
  public:
    // None with "FILE: place: problem" when the clip cannot be had.
    const Clip* find(const std::string& name, std::string& error);
    // A clip made in code (tests, generated clips); replaces a clip of the same name.
    void add(Clip clip);
    // The folder clip files are read from; empty: assets/clips.
    void setFolder(std::filesystem::path folder);
    void clear();

  private:
    std::filesystem::path folder() const;
    std::filesystem::path folder_;
    std::map<std::string, Clip, std::less<>> clips_;
    std::map<std::string, std::string, std::less<>> failures_;
};

// The clips of the process.
ClipLibrary& clipLibrary();

}  // namespace tf
