// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tf::testing {

// Owns the folder on disk. Copying is deleted because two owners would both remove it.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp overwrites the XXXXXX in place, so it needs a string it may modify.
        std::string pattern = (std::filesystem::temp_directory_path() / "tf_store_XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The calls below report through this code instead of throwing, since an exception leaving
        // a destructor would end the test program.
        std::error_code ec;
        // A test may have made a folder read-only; give it back before removing it.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0700);
        ::chmod(path_.c_str(), 0700);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Binary mode keeps the bytes exact. The temporary stream closes at the end of the statement, so
// the text is in the file on return.
inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace tf::testing
