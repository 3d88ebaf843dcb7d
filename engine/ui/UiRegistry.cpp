// UiRegistry: the lists of enabled canvases and world texts.
#include "engine/ui/UiRegistry.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldText.h"

namespace Engine {

UiRegistry& UiRegistry::Current() { return Runtime::Current().Ui(); }

void UiRegistry::Add(Canvas& canvas) {
    canvas._enableSequence = _nextSequence++;
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void UiRegistry::Remove(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    std::erase(_sorted, &canvas);
}

void UiRegistry::Add(WorldText& text) {
    if (std::find(_worldTexts.begin(), _worldTexts.end(), &text) == _worldTexts.end()) _worldTexts.push_back(&text);
}

void UiRegistry::Remove(WorldText& text) { std::erase(_worldTexts, &text); }

const std::vector<Canvas*>& UiRegistry::SortedCanvases() {
    // Rebuilt each call (sort orders may change any time); the capacity stays, so no allocation once
    // the largest set of canvases has been seen. Insertion sort: a handful of canvases, stable.
    _sorted.clear();
    for (Canvas* c : _canvases)
        if (c->IsRootCanvas()) _sorted.push_back(c);
    for (std::size_t i = 1; i < _sorted.size(); ++i) {
        Canvas* c = _sorted[i];
        std::size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->EnableSequence() < b->EnableSequence();
        };
        while (j > 0 && before(c, _sorted[j - 1])) {
            _sorted[j] = _sorted[j - 1];
            --j;
        }
        _sorted[j] = c;
    }
    return _sorted;
}

}  // namespace Engine
