// CourseAuthoring: whether the course is being authored (a level tool shows it to a designer) rather
// than played. Gate dressing follows the operations live only while authoring; during play the
// content's stored label and material stand. Not a level editor. Process-wide; main thread only.
#pragma once

namespace Zumbra::Game {

class CourseAuthoring {
public:
    static bool IsAuthoring() { return _authoring; }
    // Set by the level tool when it opens a course; off for the game.
    static void SetAuthoring(bool authoring) { _authoring = authoring; }

private:
    static inline bool _authoring = false;
};

}  // namespace Zumbra::Game
