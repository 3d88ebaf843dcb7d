// EnumSkinReactiveProperty: one skin value that tells its subscribers when it changes.
// Not saved: the owner decides when to store it. Setting the same value notifies nobody; a new
// subscriber hears the current value at once (when there is one). Main thread only.
#pragma once

#include <optional>

#include "engine/rx/Subject.h"
#include "core/ENUM_SKIN.h"

namespace Zumbra::Skin {

class EnumSkinReactiveProperty {
public:
    EnumSkinReactiveProperty() = default;
    explicit EnumSkinReactiveProperty(ENUM_SKIN pInitial) : m_Value(pInitial) {}

    std::optional<ENUM_SKIN> Value() const { return m_Value; }
    void SetValue(ENUM_SKIN pValue) {
        if (m_Value == pValue) return;
        m_Value = pValue;
        m_Changed.OnNext(pValue);
    }
    [[nodiscard]] Engine::Rx::Subscription Subscribe(std::function<void(const ENUM_SKIN&)> pOnNext) const {
        if (m_Value) pOnNext(*m_Value);
        return m_Changed.Subscribe(std::move(pOnNext));
    }

private:
    std::optional<ENUM_SKIN> m_Value;
    Engine::Rx::Subject<ENUM_SKIN> m_Changed;
};

}  // namespace Zumbra::Skin
