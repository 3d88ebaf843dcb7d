// Links: the web addresses the game may open, configuration in content/Links.json: the game's store
// page and the publisher's five pages. Loaded on first use and kept for the run; a missing, bad or
// non-https field is logged with its name and left empty, and an empty address opens nothing. Not
// the opening itself: see UrlOpener. Static; main thread only.
#pragma once

#include <string>

namespace Zumbra {

class Links {
public:
    static constexpr const char* ResourcePath = "Links";

    struct Values {
        std::string store;      // the game's page in the store, where the review is written
        std::string twitter;
        std::string instagram;
        std::string facebook;
        std::string youtube;
        std::string website;    // the publisher's own site
    };

    static const Values& Instance();
    // Reads a JSON text into `out`; returns the number of problems (each logged under `assetName`).
    static int Parse(const std::string& assetName, const std::string& text, Values& out);
    // Replaces the addresses in use (tests).
    static void Set(const Values& values);
};

}  // namespace Zumbra
