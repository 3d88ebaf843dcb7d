// HeadlessRunner: frames until done, quit asked, or a signal.
#include "app/HeadlessRunner.h"

#include <ostream>

#include <spdlog/fmt/fmt.h>

#include "app/Program.h"

namespace Swarm::App {

HeadlessReport RunHeadless(const Options& options, std::ostream& out) {
    HeadlessReport report;
    {
        Program program(options);
        program.OpenFirstScene();
        while (report.frames < options.frames && !program.QuitRequested()) {
            program.Frame();
            ++report.frames;
        }
        report.interrupted = program.Interrupted();
        program.Quit();  // saves are flushed here
        report.seconds = program.GetRuntime().GetTime().elapsed;
    }
    out << fmt::format("frames {} seconds {:.3f}{}\n", report.frames, report.seconds,
                       report.interrupted ? " (interrupted)" : "");
    return report;
}

}  // namespace Swarm::App
