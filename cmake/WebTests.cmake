# The unit tests of the browser build, as programs for Node (scripts/test --web runs them and
# says which tests are left out there, and why). Node reaches the real file system
# (NODERAWFS), so the store's tests work on real files as natively.
function(ironshift_web_test name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  # Clang 14 does not capture structured bindings in lambdas (C++20 lets it; GCC does).
  list(FILTER sources EXCLUDE REGEX "/tests/game/util/SceneUtilitiesTest\\.cpp$")
  # Killing a writer process mid-commit (fork, prctl) and a full or read-only file system
  # (mount): Node has neither processes to kill nor mounts (web/tests/node-skips.txt).
  list(FILTER sources EXCLUDE REGEX "/tests/engine/store/(SqliteStoreKillTest|UnwritableStoreTest)\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Some tests reach SQLite and SDL themselves, as natively through /usr/include.
  target_link_libraries(${name} PRIVATE ${ARGN} SQLite::SQLite3 SDL2::SDL2 GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                      -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
                      "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/tests/node-nav.js")
  set_target_properties(${name} PROPERTIES SUFFIX ".js" LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/tests/node-nav.js)
endfunction()

ironshift_web_test(engine_tests engine ironshift_engine)
ironshift_web_test(packages_tests packages ironshift_packages ironshift_engine)
ironshift_web_test(game_tests game ironshift_game ironshift_content)
ironshift_web_test(content_tests content ironshift_content)
