// BenchProgram: a whole run of the game for a benchmark, on saves in a temporary directory of its
// own that goes with it, an offscreen view for the ones that draw (opened by them), and the reason
// the setup failed, which skips the benchmark. Bench code only.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Program.h"
#include "app/Screenshot.h"

namespace Bench {

struct BenchProgram {
    Swarm::App::OffscreenView view;  // declared first: the context outlives the run
    std::filesystem::path dataDir;
    std::unique_ptr<Swarm::App::Program> run;
    std::string error;

    // Makes the directory and the run, its screen `width` x `height`.
    void StartRun(int width, int height) {
        std::string pattern = (std::filesystem::temp_directory_path() / "swarm-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dataDir = pattern;
        Swarm::App::Options options;
        options.dataDir = dataDir.string();
        run = std::make_unique<Swarm::App::Program>(options);
        run->App().SetScreenSize({width, height});
    }
    ~BenchProgram() {
        run.reset();
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }
    bool Ready(benchmark::State& state) {
        if (!error.empty()) state.SkipWithError(error.c_str());
        return error.empty();
    }
};

}  // namespace Bench
