// ContentFolder: which content folder the program reads: the one given with --content-dir, else the
// installed one beside the program (<prefix>/bin/swarm reads <prefix>/share/swarm/content), else the
// content folder of the source tree it was built from. Not the reading: Resources and Addressables
// read from the folder chosen here (Program hands it to the engine through AppInfo).
#pragma once

#include <filesystem>
#include <string>

namespace Swarm::App {

struct ContentFolder {
    std::filesystem::path dir;  // empty when none could be chosen
    std::string error;          // then one line saying why
    int exitCode = 0;           // 2 for a bad --content-dir, 1 when no folder exists at all
};

// `given`: --content-dir (empty when not given); `program`: the running executable; `source`: the
// source tree's content folder.
ContentFolder FindContentFolder(const std::string& given, const std::filesystem::path& program,
                                const std::filesystem::path& source);
// For this process: its executable (/proc/self/exe) and the source tree it was built from.
ContentFolder FindContentFolder(const std::string& given);

}  // namespace Swarm::App
