// TransformExtensions: small conveniences on a Transform: one coordinate at a time, resets,
// copies between transforms, clearing children, and a lazy search of descendants by name pattern.
// Not stateful: each call acts only on the transforms it is given. Main thread only.
#pragma once

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Transform.h"

class TransformExtensions {
public:
    static void SetPosition(Engine::Transform& t, float x, float y, float z);
    static void SetPositionX(Engine::Transform& t, float x);
    static void SetPositionY(Engine::Transform& t, float y);
    static void SetPositionZ(Engine::Transform& t, float z);

    static void SetLocalPosition(Engine::Transform& t, float x, float y, float z);
    static void SetLocalPositionX(Engine::Transform& t, float x);
    static void SetLocalPositionY(Engine::Transform& t, float y);
    static void SetLocalPositionZ(Engine::Transform& t, float z);

    static void SetLocalScale(Engine::Transform& t, float x, float y, float z);
    static void SetLocalScale(Engine::Transform& t, float s);
    static void SetLocalScaleX(Engine::Transform& t, float x);
    static void SetLocalScaleY(Engine::Transform& t, float y);
    static void SetLocalScaleZ(Engine::Transform& t, float z);

    // Euler angles in degrees. The one-angle forms read the current local Euler angles, replace
    // one, and set the rotation from all three.
    static void SetLocalRotation(Engine::Transform& t, float x, float y, float z);
    static void SetLocalRotationX(Engine::Transform& t, float x);
    static void SetLocalRotationY(Engine::Transform& t, float y);
    static void SetLocalRotationZ(Engine::Transform& t, float z);

    // Destroys the object of every direct child (at the end of the frame, as Destroy does).
    static void DestroyAllChildren(Engine::Transform& t);
    // Destroys every other child of t's parent; t stays. Without a parent nothing happens.
    static void DestroyAllSiblings(Engine::Transform& t);

    // Local position 0, local rotation the identity, local scale 1.
    static void ResetTransform(Engine::Transform& t);
    // t's world position and rotation become src's; t's local scale becomes src's local scale.
    static void WorldCopy(Engine::Transform& t, const Engine::Transform& src);
    // t's local position, rotation and scale become src's.
    static void LocalCopy(Engine::Transform& t, const Engine::Transform& src);

    // The descendants whose names match a pattern (a regular expression found anywhere in the name),
    // depth first in child order; a match is yielded and not looked into. Lazy: each iteration
    // starts afresh and walks only as far as it is read. Valid while the hierarchy is unchanged.
    class Matches;
    static Matches FindRecursively(Engine::Transform& t, const std::string& regexPattern);
};

class TransformExtensions::Matches {
public:
    class Iterator {
    public:
        using value_type = Engine::Transform*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(Engine::Transform* root, const std::regex* pattern);
        Engine::Transform* operator*() const { return _current; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(const Iterator& other) const { return _current == other._current; }

    private:
        void Advance();
        const std::regex* _pattern = nullptr;
        std::vector<std::pair<Engine::Transform*, std::size_t>> _stack;  // node, next child to visit
        Engine::Transform* _current = nullptr;
    };

    Matches(Engine::Transform& root, std::regex pattern) : _root(&root), _pattern(std::move(pattern)) {}
    Iterator begin() const { return Iterator(_root, &_pattern); }
    Iterator end() const { return Iterator(); }
    // Walks the whole search into a list.
    std::vector<Engine::Transform*> ToVector() const;

private:
    Engine::Transform* _root;
    std::regex _pattern;
};
