# The browser build end to end: build/web with emscripten, served on
# 127.0.0.1, opened in headless Chromium; title, a screenshot against the
# desktop window's, the first battle through the protocol, the save after a
# reload (tests/web/web_e2e.py). Skipped with a message where emscripten or
# chromium is absent. It builds build/web itself, so it runs alone.
if(TARGET quillhaven)
  find_program(QH_WEB_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT QH_WEB_PYTHON3)
    find_program(QH_WEB_PYTHON3 NAMES python3 REQUIRED)
  endif()
  add_test(NAME web_e2e
           COMMAND "${QH_WEB_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/web/web_e2e.py" "${PROJECT_SOURCE_DIR}"
                   "$<TARGET_FILE:quillhaven>" --keep "${CMAKE_CURRENT_BINARY_DIR}/web-shots")
  set_tests_properties(web_e2e PROPERTIES WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" SKIP_RETURN_CODE 77
                       RUN_SERIAL TRUE TIMEOUT 900)
endif()

# What the page downloads: the fonts give way to the subset, their measurements stay.
find_program(QH_WEB_PACK_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(QH_WEB_PACK_PYTHON3)
  add_test(NAME web_pack_keeps_font_measurements
           COMMAND "${QH_WEB_PACK_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/web/pack_assets_test.py" "${PROJECT_SOURCE_DIR}")
endif()

# The browser's settings store, compiled natively (its records in memory in
# place of IndexedDB): the desktop store's contract tests run against it, and
# tests/web/WebSettingsStoreTest.cpp checks what only it has (the record image,
# its damage, one record per commit).
add_executable(test_web_store "${CMAKE_CURRENT_SOURCE_DIR}/web/WebSettingsStoreTest.cpp"
               "${CMAKE_CURRENT_SOURCE_DIR}/engine/services/SettingsStoreTest.cpp"
               "${PROJECT_SOURCE_DIR}/platform/web/WebSettingsStore.cpp" "${PROJECT_SOURCE_DIR}/platform/web/WebStorage.cpp"
               "${PROJECT_SOURCE_DIR}/engine/services/Clock.cpp"
               "${PROJECT_SOURCE_DIR}/engine/services/StoredValue.cpp"
               "${PROJECT_SOURCE_DIR}/engine/services/SettingsStoreInstance.cpp")
target_include_directories(test_web_store PRIVATE "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/engine/services")
target_link_libraries(test_web_store PRIVATE SQLite::SQLite3 GTest::gtest GTest::gtest_main)
# The desktop store's cases that are about the contract, not about SQLite files.
gtest_discover_tests(test_web_store WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60
  TEST_FILTER "WebSettingsStoreTest.*:SettingsStoreTest.TypedValuesSurviveReopen:SettingsStoreTest.MissingKeysReadAsTheDefault:SettingsStoreTest.ReadingAnotherTypeConverts:SettingsStoreTest.RolledBackOrClosedBatchKeepsEarlierValues:SettingsStoreTest.WritesPersistWithoutFlushWhenTheProcessDies:SettingsStoreTest.CopyAsideWritesASoundCopyBesideTheFile"
  TEST_PREFIX "web.")

# The browser build's stand-ins for the standard library's floating charconv
# and for pugixml, checked natively against the real ones.
add_executable(test_web_compat "${CMAKE_CURRENT_SOURCE_DIR}/web/WebCompatTest.cpp")
target_include_directories(test_web_compat PRIVATE "${PROJECT_SOURCE_DIR}")
target_compile_definitions(test_web_compat PRIVATE QH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(test_web_compat PRIVATE pugixml::pugixml GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_web_compat WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)

# The browser's glyph measurements (stb_truetype) against SDL_ttf's on the
# game's own text and fonts: the desktop's text renderer places cells the same
# way in both builds, so the numbers under it must agree.
if(TARGET qh_platform_sdl AND EXISTS /usr/include/stb/stb_truetype.h)
  add_executable(test_web_font "${CMAKE_CURRENT_SOURCE_DIR}/web/WebFontTest.cpp")
  target_include_directories(test_web_font PRIVATE "${PROJECT_SOURCE_DIR}")
  target_include_directories(test_web_font SYSTEM PRIVATE /usr/include/stb)
  target_compile_definitions(test_web_font PRIVATE QH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(test_web_font PRIVATE qh_platform_sdl GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_web_font WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
endif()
