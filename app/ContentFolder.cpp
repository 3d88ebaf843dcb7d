// ContentFolder: the option, the installed layout, the source tree, in that order.
#include "app/ContentFolder.h"

#include <system_error>

#ifndef SWARM_SOURCE_CONTENT_DIR
// Used only when the build defines no path of its own. It is relative, so it is looked up from the
// working directory.
#define SWARM_SOURCE_CONTENT_DIR "content"
#endif

namespace Swarm::App {

ContentFolder FindContentFolder(const std::string& given, const std::filesystem::path& program,
                                const std::filesystem::path& source) {
    std::error_code ec;
    ContentFolder found;
    // A given folder never falls through to the other two: a wrong one ends with code 2 instead of
    // quietly running on other content.
    if (!given.empty()) {
        const std::filesystem::path dir(given);
        const auto status = std::filesystem::status(dir, ec);
        if (std::filesystem::is_directory(status)) {
            found.dir = std::filesystem::absolute(dir, ec);
            // If the absolute path cannot be worked out, the folder is kept as it was given, since
            // it is known to exist.
            if (ec) found.dir = dir;
            return found;
        }
        found.error = "swarm: --content-dir \"" + given + "\": " +
                      (std::filesystem::exists(status) ? "not a directory" : "no such directory");
        found.exitCode = 2;
        return found;
    }
    // An installed program: <prefix>/bin/swarm next to <prefix>/share/swarm/content.
    const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "swarm" / "content";
    // With program /usr/bin/swarm, `installed` is /usr/share/swarm/content. With an empty program
    // path it would be the relative share/swarm/content and could match by chance in the working
    // directory, hence the first test.
    if (!program.empty() && std::filesystem::is_directory(installed, ec)) {
        found.dir = installed;
        return found;
    }
    if (std::filesystem::is_directory(source, ec)) {
        found.dir = source;
        return found;
    }
    found.error = "swarm: no content folder in " + installed.string() + " or " + source.string() +
                  "; give one with --content-dir DIR";
    found.exitCode = 1;
    return found;
}

ContentFolder FindContentFolder(const std::string& given) {
    std::error_code ec;
    // When the link cannot be read, an empty program path is passed on, which skips the installed
    // layout and leaves the source tree.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return FindContentFolder(given, ec ? std::filesystem::path() : program, SWARM_SOURCE_CONTENT_DIR);
}

}  // namespace Swarm::App
