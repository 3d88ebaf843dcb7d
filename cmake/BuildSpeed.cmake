# Build time. A clean build on two cores is dominated by compiling the same third-party and standard
# headers, and the same template code from them, in every file, so:
# - the libraries and the tests build in unity batches (SWARM_UNITY_BATCH files to a batch). Files
#   of one batch share a translation unit, so their file-local names must not clash: a file whose
#   do is compiled alone through SWARM_UNITY_ALONE below (rename nothing for it);
# - every target precompiles the headers that most of its files include;
# - the programs link with lld when it is there (scripts/install-deps installs it): the links come
#   last and one at a time, so their seconds count in full.
find_program(SWARM_LLD ld.lld)
if(SWARM_LLD)
  add_link_options(-fuse-ld=lld)
endif()

option(SWARM_UNITY "Build the libraries and the tests in unity batches" ON)
set(SWARM_UNITY_BATCH 8 CACHE STRING "Files to a unity batch")

set(SWARM_PRECOMPILED
  <algorithm> <filesystem> <functional> <map> <memory> <optional> <sstream> <string>
  <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <spdlog/spdlog.h> <nlohmann/json.hpp>)
set(SWARM_PRECOMPILED_TESTS <gtest/gtest.h> <gmock/gmock.h>)

set(SWARM_UNITY_ALONE
  engine/assets/ObjectTemplate.cpp
  services/desktop/EventAnalyticsSdk.cpp
  services/desktop/GameAnalyticsSdk.cpp
  services/desktop/SocialSdk.cpp
  services/integration/AdjustSettings.cpp
  services/integration/AnalyticsSettings.cpp
  ui/AreaProgressPointUI.cpp
  ui/skins/SkinSelectLayout.cpp
  tests/core/SettingsFilesTest.cpp
  tests/core/TransformExtensionsTest.cpp
  tests/engine/GlobalsTest.cpp
  tests/engine/RxTest.cpp
  tests/engine/TaskTest.cpp
  tests/engine/TweenSequenceTest.cpp
  tests/engine/TweenTest.cpp
  tests/engine_ui/ScrollRectTest.cpp
  tests/engine_ui/UiPassTest.cpp
  tests/finale/CharacterAnimationTest.cpp
  tests/finale/ResultDirectorTest.cpp
  tests/game/ComponentSettingsTest.cpp
  tests/game/RunFramingTest.cpp
  tests/kit/DesktopRewardedAdServiceTest.cpp
  tests/render/SceneRenderTest.cpp)

# swarm_build_fast(target... [UNITY])
function(swarm_build_fast)
  cmake_parse_arguments(FAST "UNITY" "" "" ${ARGN})
  foreach(target IN LISTS FAST_UNPARSED_ARGUMENTS)
    target_precompile_headers(${target} PRIVATE ${SWARM_PRECOMPILED})
    get_target_property(links ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST links)
      target_precompile_headers(${target} PRIVATE ${SWARM_PRECOMPILED_TESTS})
    endif()
    if(FAST_UNITY AND SWARM_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SWARM_UNITY_BATCH})
      # GCC takes the files of a batch for headers of the batch, and flags a type in them that holds
      # a file-local one (a coroutine frame, a test's lambda or fixture); in a .cpp that is no fault.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
  list(TRANSFORM SWARM_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
  set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
