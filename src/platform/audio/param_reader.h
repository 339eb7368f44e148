// Reading the small parameter files of sounds and music with one located message on the
// first problem: "FILE: /json/pointer: problem". Unknown keys are problems too, so a typo in a
// file is reported rather than silently giving a default.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace tf {

class ParamReader {
  public:
    ParamReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    bool fail(const std::string& pointer, const std::string& problem);
    // `j` must be an object whose keys are all among `known`.
    bool object(const nlohmann::json& j, const std::string& pointer,
                std::span<const std::string_view> known);
    bool object(const nlohmann::json& j, const std::string& pointer,
                std::initializer_list<std::string_view> known) {
        return object(j, pointer, std::span<const std::string_view>(known.begin(), known.size()));
    }
    // Optional numbers: absent keeps `out`; present must be a number within [lo, hi].
    bool number(const nlohmann::json& j, const std::string& pointer, const char* key, float& out,
                float lo, float hi);
    bool integer(const nlohmann::json& j, const std::string& pointer, const char* key, int& out,
                 int lo, int hi);
    bool boolean(const nlohmann::json& j, const std::string& pointer, const char* key, bool& out);

  private:
    const std::string& file_;
    std::string& error_;
};

}  // namespace tf
