// FileText: a bounded, non-blocking read of a regular file.
#include "engine/assets/FileText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Reads a whole file into memory under a size cap and hands back either its bytes or a status with
// a reason. The descriptor is opened first and then checked through fstat, so the file examined is
// the one read. The size found there sets the first buffer, and the loop reads until the end of
// the file. The early returns need no cleanup, because a small owner closes the descriptor.
FileText FileTextFailure(FileText::Status status, std::string error) {
    FileText out;
    out.status = status;
    out.error = std::move(error);
    return out;
}

struct FileTextFd {
    int fd;
    ~FileTextFd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string FileText::SizeText(std::uintmax_t bytes) {
    // The larger unit is used only when it divides evenly: 65536 gives "64 KB", but 1536 stays
    // "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

FileText FileText::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    FileTextFd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        const int err = errno;
        return FileTextFailure(err == ENOENT || err == ENOTDIR ? Status::Missing : Status::Refused,
                               std::strerror(err));
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return FileTextFailure(Status::Refused, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return FileTextFailure(Status::Refused, "not a regular file");
    const std::string tooLarge = "larger than " + SizeText(maxBytes);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return FileTextFailure(Status::Refused, tooLarge);

    FileText out;
    // The spare byte lets an unchanged file finish without growing the buffer: 100 bytes read into
    // 101 leave room for the read that returns 0.
    out.text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == out.text.size()) {
            // Grown since fstat: read on only up to the cap.
            if (used > maxBytes) return FileTextFailure(Status::Refused, tooLarge);
            // One byte past the cap is enough to tell a file that is too large from one that just
            // fits.
            out.text.resize(std::min<std::uintmax_t>(maxBytes + 1, used * 2 + 4096));
        }
        const ssize_t n = ::read(file.fd, out.text.data() + used, out.text.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileTextFailure(Status::Refused, std::strerror(errno));
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) return FileTextFailure(Status::Refused, tooLarge);
    out.text.resize(used);
    out.status = Status::Read;
    return out;
}

}  // namespace Engine
