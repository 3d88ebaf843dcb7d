// What the fuzz targets share: the log kept quiet (a fuzzer feeds millions of bad inputs and each
// is logged), a scratch folder of the process's own, and the input as bytes or as text.
// Built only with -DSWARM_FUZZ=ON (clang, libFuzzer); see the Makefile's `fuzz` target.
#pragma once

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace SwarmFuzz {

inline void QuietLog() { spdlog::set_level(spdlog::level::off); }

// A folder under the temp folder (TMPDIR; scripts/fuzz gives each run its own and removes it) named
// after the target and the process, made on first use.
inline const std::filesystem::path& ScratchDir(const char* target) {
    static const std::filesystem::path dir = [&] {
        auto d = std::filesystem::temp_directory_path() /
                 (std::string("swarm-fuzz-") + target + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace SwarmFuzz
