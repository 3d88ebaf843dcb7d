// TaskScheduler: resumes the coroutine tasks that are due, once per frame (phase 5).
// (Skeleton: the coroutine facility fills this in.)
#pragma once

#include <cstddef>

namespace Engine::Tasks {

class TaskScheduler {
public:
    void Tick() {}
    std::size_t Count() const { return 0; }
};

}  // namespace Engine::Tasks
