// Names of the cases of a parameterised suite: each case carries its own `name`, which becomes the
// last part of the test's name (letters, digits and '_' only). A case type also gives gtest a
// PrintTo that writes that name, so the test listing and a failure show the case, never its bytes.
// Test code only.
#pragma once

#include <string>

namespace TestCases {

// The name generator of INSTANTIATE_TEST_SUITE_P, for case types with a `name` field.
inline constexpr auto ByName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace TestCases
