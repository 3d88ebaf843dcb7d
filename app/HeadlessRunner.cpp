// HeadlessRunner: frames until done, quit asked, or a signal.
#include "app/HeadlessRunner.h"

#include <ostream>

#include <spdlog/fmt/fmt.h>

#include "app/Program.h"
#include "core/SaveData.h"

namespace Swarm::App {

HeadlessReport RunHeadless(const Options& options, std::ostream& out) {
    HeadlessReport report;
    {
        // The program lives in this inner block, so it is already destroyed when the report is
        // printed.
        Program program(options);
        program.OpenFirstScene();
        // Tested before each frame, so a limit of 0 runs none and a quit request stops the loop
        // before the next one.
        while (report.frames < options.frames && !program.QuitRequested()) {
            program.Frame();
            ++report.frames;
        }
        report.interrupted = program.Interrupted();
        program.Quit();  // saves are flushed here
        // Read after Quit, because the error wanted is the one from that last flush.
        report.saveError = Zumbra::SaveData::LastSaveError();
        report.seconds = program.GetRuntime().GetTime().elapsed;
    }
    out << fmt::format("frames {} seconds {:.3f}{}\n", report.frames, report.seconds,
                       report.interrupted ? " (interrupted)" : "");
    if (!report.saveError.empty()) out << "progress could not be saved: " << report.saveError << "\n";
    return report;
}

}  // namespace Swarm::App
