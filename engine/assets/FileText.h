// FileText: the one way the game reads a whole small file it did not write this run (content,
// settings delivered from outside, answers kept between runs). The file is opened without
// blocking, so a FIFO or a device in its place never stalls the game; anything that is not a
// regular file is refused, and so is one larger than the cap its caller gives (a file that grows
// while it is read is refused too). Thread-safe; no logging: the caller says what the file was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

struct FileText {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;   // the bytes, when Read
    std::string error;  // why not, when Missing or Refused ("not a regular file", "larger than 1 MB")

    explicit operator bool() const { return status == Status::Read; }

    static FileText Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // "64 KB", "16 MB": a cap as the messages show it.
    static std::string SizeText(std::uintmax_t bytes);
};

}  // namespace Engine
