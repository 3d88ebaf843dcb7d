// UiRegistry: the enabled root canvases and world texts of this run, for the event system and the
// renderer's passes. Not an owner: components add themselves when enabled and leave when disabled
// (always before they are destroyed), so every pointer here is alive. One per Runtime, reached
// through Current(); main thread only.
#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class Canvas;
class WorldText;

class UiRegistry {
public:
    static UiRegistry& Current();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(WorldText& text);
    void Remove(WorldText& text);

    // Enabled canvases that are not nested in another canvas, bottom first: by sort order, then by
    // the order they were enabled in. Valid until a canvas is enabled, disabled or re-sorted;
    // sorting allocates nothing.
    const std::vector<Canvas*>& SortedCanvases();
    // Enabled world texts, in the order they were enabled.
    const std::vector<WorldText*>& WorldTexts() const { return _worldTexts; }
    std::size_t CanvasCount() const { return _canvases.size(); }

private:
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    std::vector<WorldText*> _worldTexts;
    unsigned long long _nextSequence = 1;
};

}  // namespace Engine
