// UrlOpener: the one way the game opens a web address (the store page, the publisher's pages). Only
// https addresses are opened, each handed whole to the browser as one argument, never through a
// shell. In the window the browser is the desktop's (app/ sets it); with none set (headless runs,
// tests) each address is logged, appended to links.log in the data directory and recorded. A refused
// or failed open is logged and the game goes on. Not where the addresses come from: see Links.
// Static, state in the Runtime's globals; main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Globals.h"

namespace Zumbra {

class UrlOpener {
public:
    static constexpr const char* LogFileName = "links.log";
    static constexpr std::size_t RecordLimit = 4096;
    static constexpr std::size_t MaxLength = 2048;

    // Opens one address in the browser; returns whether it went.
    using Browser = std::function<bool(const std::string& url)>;

    // The browser for the rest of this run; an empty one records again.
    static void SetBrowser(Browser browser) { S().browser = std::move(browser); }
    // Opens `url` when it is allowed; false when refused or the browser failed (both logged).
    static bool Open(std::string_view url);
    // An https address with a host, no spaces or control characters, of a sane length.
    static bool IsAllowed(std::string_view url);
    // What was recorded (no browser set) in this run, oldest first, at most RecordLimit.
    static const std::vector<std::string>& Recorded() { return S().recorded; }

private:
    struct State {
        Browser browser;
        std::vector<std::string> recorded;
        bool warned = false;  // links.log could not be written once already
    };
    static State& S() { return Engine::Globals::Of<State>(); }
    static void Record(const std::string& url);
};

}  // namespace Zumbra
