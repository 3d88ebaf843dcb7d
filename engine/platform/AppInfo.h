// AppInfo: what the program tells the engine about itself at start: its name (the window's title,
// the folder of its private files) and its content folder. Not found by the engine: the program
// fills it in and hands it to the Runtime (Application); the window is given the name as its title.
// Plain data.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

struct AppInfo {
    // Shown as the window's title; names the data folder under $XDG_DATA_HOME unless dataFolder does.
    // Empty: "app".
    std::string name;
    // The data folder's name under $XDG_DATA_HOME when it differs from the name (such as "swarm").
    std::string dataFolder;
    // Where Resources and Addressables read from; empty leaves the content folder as it is.
    std::filesystem::path contentDir;
};

}  // namespace Engine
