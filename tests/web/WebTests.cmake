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
