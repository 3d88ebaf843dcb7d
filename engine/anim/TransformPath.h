// TransformPath: finds an object of a model by its path of names from another ("Body/WingL"; ""
// or "." is the object itself, ".." its parent). Not a scene search: only the tree below and above
// the starting object. Used when clips, blend shapes and content references bind to parts.
#pragma once

#include <string_view>

#include "engine/scene/Transform.h"

namespace Engine::TransformPath {

// The transform at `path` from `from`, or nullptr when a name along it is missing.
inline Transform* Find(Transform& from, std::string_view path) {
    Transform* at = &from;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        at = segment == ".." ? at->Parent() : at->Find(segment);
    }
    return at;
}

}  // namespace Engine::TransformPath
