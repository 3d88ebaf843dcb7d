// CourseAuthoring: whether the course is being authored (a level tool shows it to a designer) rather
// than played. Gate dressing follows the operations live only while authoring; during play the
// content's stored label and material stand. Not a level editor. Process-wide; main thread only.
#pragma once

#include "engine/Globals.h"

namespace Zumbra::Game {

class CourseAuthoring {
public:
    static bool IsAuthoring() { return S().authoring; }
    // Set by the level tool when it opens a course; off for the game.
    static void SetAuthoring(bool authoring) { S().authoring = authoring; }

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool authoring = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra::Game
