// DataFolderLock: one game at a time on a data folder. Each running game holds its saves in memory
// and writes them back whole, so two on the same folder would each undo what the other saved. The
// first takes an advisory lock on "<folder>/swarm.lock" (flock: the system drops it when the process
// ends, however it ends, so a crash leaves no stale lock); a second is refused at start, told which
// process holds the folder. The lock file only ever holds that process number.
#pragma once

#include <filesystem>
#include <string>

namespace Swarm::App {

class DataFolderLock {
public:
    static constexpr const char* FileName = "swarm.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder`, creating the folder if missing. Empty when taken (or when the
    // folder cannot hold a lock file at all, which is logged: the saves' own checks speak for that);
    // otherwise the message for the player: another process holds the folder.
    std::string Take(const std::filesystem::path& folder);
    bool Held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace Swarm::App
